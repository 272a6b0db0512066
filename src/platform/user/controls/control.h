#pragma once

// What the built-in controls have in common.
//
// A control lives for as long as one of its messages is being handled, even if its window is
// destroyed meanwhile; the window's handle is then stale, and whatever is done with it fails
// harmlessly. But any message to the owner may come back and change the control, so no index or
// reference into its contents is kept across one.

#include <optional>
#include <string_view>

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/base/scoped_value.h"
#include "platform/gdi/gdi.h"
#include "platform/user/drawing.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "platform/user/windows/window_record.h"

namespace zem::user {

class Control : public WindowState {
 public:
  /// The window procedure of a class whose windows are Ts.
  template <typename T>
  static int32_t Procedure(WindowHandle window, uint16_t message, uint16_t wParam,
                           uint32_t lParam) {
    const WindowRef record = WindowOf(window);
    Control* control = record ? record->StateAs<T>() : nullptr;
    if (control == nullptr) return DefWindowProc(window, message, wParam, lParam);
    control->window_ = window;
    return control->Handle({window, message, wParam, lParam});
  }

 protected:
  /// Sees to painting, the font and WM_SETREDRAW, and leaves the rest to DefWindowProc.
  virtual int32_t Handle(const Message& message);

  /// The DC has the control's font.
  virtual void Paint(DcHandle dc) = 0;
  virtual void OnFontChanged() {}

  uint32_t Style() const { return GetWindowLong(window_, GWL_STYLE); }
  bool HasStyle(uint32_t anyOf) const { return (Style() & anyOf) != 0; }
  void ChangeStyle(uint32_t mask, uint32_t bits);
  uint16_t Id() const { return GetWindowWord(window_, GWW_ID); }
  Rect Area() const { return GetClientRect(window_); }
  bool IsEnabled() const { return IsWindowEnabled(window_); }
  bool HasFocus() const { return GetFocus() == window_; }
  bool HasCapture() const { return GetCapture() == window_; }

  /// Sends the parent a WM_COMMAND.
  void Notify(int code) const;

  void Invalidate() const;

  /// Paints at once, for a program that goes on without taking messages.
  void Redraw() const;

  // Selecting with the mouse. A timer runs meanwhile, so that a mouse that rests beyond the edge
  // goes on scrolling.
  void BeginDrag();
  /// False if there was none.
  bool EndDrag();
  /// For a WM_TIMER: where the mouse is, if it is being dragged outside the control.
  std::optional<Point> MouseBeyondEdge(const Message& timer) const;

  WindowHandle window_;
  FontHandle font_;
  bool isDragging_ = false;
  bool mayRedraw_ = true;
};

/// The control behind the window, if it is a T.
template <typename T>
T* ControlOf(const WindowRef& window) {
  return window ? dynamic_cast<T*>(window->state.get()) : nullptr;
}

/// Sends WM_CTLCOLOR, which sets the DC's colours, and returns the background brush.
BrushHandle AskForColors(WindowHandle owner, DcHandle dc, WindowHandle control, int kind);

/// Sends a message whose lParam points to the record, and returns its result.
template <typename Record>
int32_t SendRecord(WindowHandle window, uint16_t message, Record& record) {
  const FarBuffer buffer = FarBuffer::Of(record);
  if (!buffer) return 0;
  const int32_t result = SendMessage(window, message, 0, buffer.Address());
  record = buffer.As<Record>();
  return result;
}

/// Sends a message whose lParam points to the text.
int32_t SendText(WindowHandle window, uint16_t message, uint16_t wParam, std::string_view text);

/// A copy of the text that a message parameter points to, the empty text for 0. Nothing if the text
/// does not end inside its block: the message then does nothing and returns its failure value.
std::optional<std::string> TextAt(FarAddress address);

/// A copy of that many words, none for a count of 0 or less. Nothing unless all of them lie inside
/// one block.
std::optional<std::vector<int16_t>> WordsAt(FarAddress address, int count);

inline bool IsKeyDown(int virtualKey) {
  return GetKeyState(virtualKey) < 0;
}

// The window procedures of the classes, each in its control's file.
int32_t ButtonProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);
int32_t ComboBoxProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);
int32_t EditProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);
int32_t ListBoxProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);
int32_t ScrollBarProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);
int32_t StaticProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);

}  // namespace zem::user
