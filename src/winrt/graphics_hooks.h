#pragma once

#include "platform/base/handles.h"

namespace zem {

/// What the program's windows need from the graphics statements, which lie above them.
class GraphicsHooks {
 public:
  virtual ~GraphicsHooks() = default;

  /// Back to the default colour and line. Comes before the windows and their DCs go.
  virtual void Reset() = 0;

  /// Black on white and DEFFILL 0, in the output DC.
  virtual void PrepareNewWindow() = 0;

  /// A new bitmap of the rectangle between two corners, as the function GET makes it.
  virtual BitmapHandle CopyRectangle(DcHandle dc, int x1, int y1, int x2, int y2) = 0;
};

/// Null in an application without graphics.
inline GraphicsHooks* gGraphicsHooks = nullptr;

}  // namespace zem
