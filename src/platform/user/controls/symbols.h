#pragma once

// The small pictures on controls, in menus and in captions.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem::user {

enum class Symbol {
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  Check,
  RadioRing,
  RadioFace,
  RadioDot,
  SizeGrip,
  SystemMenu,
  Minimize,
  Maximize,
  Restore,
  Close,
};

/// In the middle of the area, whose other pixels stay.
void DrawSymbol(DcHandle dc, const Rect& area, Symbol symbol, ColorRef color);

}  // namespace zem::user
