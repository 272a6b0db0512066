/*
 * Answers the messages that controls have in common and leaves the drawing itself to a subclass's
 * Paint. mayRedraw_ gates both painting and invalidation, while BeginDrag and EndDrag bracket a
 * mouse capture and a timer, whose ticks MouseBeyondEdge turns into positions. The free functions
 * at the end carry colours, text and words across messages.
 */
#include "platform/user/controls/control.h"
#include "platform/user/input/mouse_routing.h"
#include "platform/user/timers.h"

namespace zem::user {

namespace {

constexpr uint16_t kDragTimer = 0xFFFE;  // Out of the way of a subclass's timers.
constexpr uint16_t kDragScrollMilliseconds = 80;

}  // namespace

int32_t Control::Handle(const Message& message) {
  switch (message.message) {
    case WM_PAINT: {
      const ScopedPaint paint(window_);
      if (font_) SelectObject(paint, font_);
      if (mayRedraw_) Paint(paint);
      return 0;
    }
    case WM_ERASEBKGND:
      // Reports the background as erased although nothing was drawn, so Paint has to cover
      // whatever area it needs clean.
      return 1;
    case WM_ENABLE:
      Redraw();
      return 0;
    case WM_SETFONT:
      // A handle that is no font is stored as an empty one, and WM_PAINT then selects nothing into
      // the DC.
      font_ = GetObjectAs<LogFont>(FontHandle(message.wParam)) ? FontHandle(message.wParam)
                                                               : FontHandle();
      OnFontChanged();
      if (LowWord(message.lParam) != 0) Invalidate();
      return 0;
    case WM_GETFONT:
      return font_.value;
    case WM_SETREDRAW:
      mayRedraw_ = message.wParam != 0;
      // Does nothing when redrawing was just switched off; when switched on, it asks for
      // everything that was held back.
      Invalidate();
      return 0;
    default:
      return DefWindowProc(window_, message.message, message.wParam, message.lParam);
  }
}

void Control::ChangeStyle(uint32_t mask, uint32_t bits) {
  // Bits outside the mask survive: style 5 with mask 3 and bits 6 gives 4 | 2 = 6.
  SetWindowLong(window_, GWL_STYLE, (Style() & ~mask) | (bits & mask));
}

void Control::Notify(int code) const {
  SendMessage(GetParent(window_), WM_COMMAND, Id(),
              MakeLong(window_.value, static_cast<uint16_t>(code)));
}

void Control::Invalidate() const {
  if (mayRedraw_) InvalidateRect(window_, std::nullopt, false);
}

void Control::Redraw() const {
  Invalidate();
  // A parent that still has to be painted might paint over the control.
  Rect pending;
  if (!GetUpdateRect(GetParent(window_), pending, false)) UpdateWindow(window_);
}

void Control::BeginDrag() {
  isDragging_ = true;
  SetCapture(window_);
  SetTimer(window_, kDragTimer, kDragScrollMilliseconds, 0);
}

bool Control::EndDrag() {
  // Clears the flag first, so a repeated call returns false and touches neither timer nor capture.
  if (!std::exchange(isDragging_, false)) return false;
  KillTimer(window_, kDragTimer);
  // Another window may have taken the capture since, and must keep it.
  if (HasCapture()) ReleaseCapture();
  return true;
}

std::optional<Point> Control::MouseBeyondEdge(const Message& timer) const {
  if (timer.wParam != kDragTimer) return std::nullopt;
  Point mouse = CursorPosition();
  ScreenToClient(window_, mouse);
  // The point is in client coordinates, so it is negative above or to the left of the control.
  return Area().Contains(mouse) ? std::nullopt : std::optional(mouse);
}

BrushHandle AskForColors(WindowHandle owner, DcHandle dc, WindowHandle control, int kind) {
  const uint32_t about = MakeLong(control.value, static_cast<uint16_t>(kind));
  const BrushHandle answer(LowWord(SendMessage(owner, WM_CTLCOLOR, dc.value, about)));
  // An answer that is no brush is dropped, and the default procedure chooses the colours instead.
  if (GetObjectAs<LogBrush>(answer)) return answer;
  return BrushHandle(LowWord(DefWindowProc(control, WM_CTLCOLOR, dc.value, about)));
}

int32_t SendText(WindowHandle window, uint16_t message, uint16_t wParam, std::string_view text) {
  // The temporary buffer lasts until SendMessage returns, so the receiver must not keep the
  // address.
  return SendMessage(window, message, wParam, FarBuffer::OfText(text).Address());
}

std::optional<std::string> TextAt(FarAddress address) {
  const std::optional<std::string_view> text = CheckedTextOrEmpty(address);
  if (!text) return std::nullopt;
  return std::string(*text);
}

std::optional<std::vector<int16_t>> WordsAt(FarAddress address, int count) {
  std::vector<int16_t> words;
  if (count <= 0) return words;
  // The whole range is checked before the first read: 3 words need 6 bytes, read at offsets 0, 2
  // and 4.
  if (!CheckedBytes(address, count * sizeof(int16_t))) return std::nullopt;
  for (int i = 0; i < count; ++i) words.push_back(ReadFar<int16_t>(address + i * sizeof(int16_t)));
  return words;
}

}  // namespace zem::user
