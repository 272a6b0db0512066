#pragma once

#include "ide/settings.h"
#include "platform/base/handles.h"

namespace zem::ide {

/// The part of the Config dialog that changes a copy of the editor's colours: a list of the four, a
/// strip of the twenty to choose from with a scroll bar under it, and two samples.
class ColorPicker {
 public:
  explicit ColorPicker(const EditorColors& colors) : colors_(colors) {}

  /// Is given every message of the dialog. True if that needs no further treatment.
  bool Handle(WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t lParam);

  const EditorColors& Colors() const { return colors_; }

 private:
  void SetUp();
  ColorSlot SelectedSlot() const;
  void SetColorScrollPos();
  void Pick(int index);
  void OnScroll(int request, int thumbPosition);
  void OnClick(Point point);
  Rect AreaOf(int control) const;
  Rect SwatchArea(int index) const;
  void Paint() const;

  WindowHandle dialog_;
  EditorColors colors_;
};

}  // namespace zem::ide
