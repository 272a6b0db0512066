/*
 * Keeps the range, position and pressed part of scroll bars in one map, keyed by window and bar,
 * and implements the functions that read, change, show and paint them. ScrollBarRef::State makes
 * an entry on first use, so no call has to set a bar up; the two Discard functions remove entries.
 * The setters store first and redraw afterwards, because painting reads the stored state. Bars in
 * a frame and bar controls share this code and differ in their coordinates, their track brush and
 * the window that hears of a scroll.
 */
#include "platform/user/controls/scroll_bar.h"

#include <map>

#include "platform/user/controls/control.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/scroll_bar_parts.h"
#include "platform/user/frames/frame_parts.h"

namespace zem {
namespace user {
namespace {

constexpr int kUsualMaximum = 100;

// Adding to a std::map moves no other entry, so a pointer from State() holds until the entry of
// that very bar is discarded.
std::map<std::pair<WindowHandle, int>, ScrollState> gScrollStates;

uint32_t StyleOfBar(int bar) {
  if (bar == SB_BOTH) return WS_HSCROLL | WS_VSCROLL;
  return bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : 0;
}

bool IsVerticalBar(const ScrollBarRef& ref) {
  return ref.bar == SB_CTL ? GetWindowLong(ref.window, GWL_STYLE) & SBS_VERT : ref.bar == SB_VERT;
}

}  // namespace

ScrollState* ScrollBarRef::State() const {
  // The range test relies on SB_HORZ, SB_VERT and SB_CTL being consecutive. SB_BOTH lies above
  // them and gets no state of its own.
  if (!IsWindow(window) || bar < SB_HORZ || bar > SB_CTL) return nullptr;
  const bool isInFrame = GetWindowLong(window, GWL_STYLE) & StyleOfBar(bar);
  // Used only for a new entry, as try_emplace leaves an existing one alone. A frame's bar whose
  // style is set starts with the range 0 to 100; a control, for which StyleOfBar gives 0, starts
  // with 0 to 0.
  const ScrollState fresh{.maximum = isInFrame ? kUsualMaximum : 0};
  return &gScrollStates.try_emplace({window, bar}, fresh).first->second;
}

ScrollGeometry ScrollBarRef::Geometry() const {
  const ScrollState* state = State();
  return {bar == SB_CTL ? GetClientRect(window) : WindowScrollBarRect(window, bar),
          IsVerticalBar(*this), state ? *state : ScrollState()};
}

Point ScrollBarRef::FromScreen(Point point) const {
  if (bar != SB_CTL) return point - GetWindowRect(window).TopLeft();
  ScreenToClient(window, point);
  return point;
}

void ScrollBarRef::Paint(DcHandle dc) const {
  using enum ScrollPart;
  if (Geometry().Area().IsEmpty()) return;
  const BrushHandle track = bar == SB_CTL
                                ? AskForColors(GetParent(window), dc, window, CTLCOLOR_SCROLLBAR)
                                : GetSysColorBrush(COLOR_SCROLLBAR);
  // State and geometry are fetched after the brush was asked for, so nothing taken before that
  // call is used if the window has gone meanwhile.
  const ScrollState* state = State();
  if (state == nullptr) return;
  const ScrollGeometry geometry = Geometry();
  const bool isEnabled = bar != SB_CTL || IsWindowEnabled(window);
  FillRect(dc, geometry.Area(), track);
  DrawSymbolButton(dc, geometry.RectOf(LineUp),
                   geometry.IsVertical() ? Symbol::ArrowUp : Symbol::ArrowLeft,
                   {.isEnabled = isEnabled, .isPressed = state->pressed == LineUp});
  DrawSymbolButton(dc, geometry.RectOf(LineDown),
                   geometry.IsVertical() ? Symbol::ArrowDown : Symbol::ArrowRight,
                   {.isEnabled = isEnabled, .isPressed = state->pressed == LineDown});
  const bool hasFocus = bar == SB_CTL && GetFocus() == window;
  // A disabled control shows no thumb at all. A frame's bar counts as enabled here whatever its
  // window's state.
  if (isEnabled) DrawScrollThumb(dc, geometry.RectOf(Thumb), hasFocus || state->pressed == Thumb);
}

void ScrollBarRef::Redraw() const {
  if (!IsWindowVisible(window)) return;
  // A frame's bar lies outside the client area and its geometry is in window coordinates, so it
  // needs a context for the whole window.
  if (bar != SB_CTL) return Paint(ScopedDc(window, ScopedDc::Area::WholeWindow));
  // A size box is not a scroll bar control here, so it is not repainted as a bar.
  if (IsScrollBarControl(window)) Paint(ScopedDc(window));
}

void ScrollBarRef::Report(int code, int position) const {
  const bool isControl = bar == SB_CTL;
  // The position travels as 16 bits in the low word of lParam, so -1 arrives as 0xFFFF. The high
  // word names the control, or is 0 for a frame's bar.
  SendMessage(isControl ? GetParent(window) : window,
              IsVerticalBar(*this) ? WM_VSCROLL : WM_HSCROLL, static_cast<uint16_t>(code),
              MakeLong(static_cast<uint16_t>(position), isControl ? window.value : 0));
}

void PaintWindowScrollBar(WindowHandle window, int bar, DcHandle windowDc) {
  ScrollBarRef{window, bar}.Paint(windowDc);
}

void TrackWindowScrollBar(WindowHandle window, int bar, Point screenPoint) {
  ScrollBarRef{window, bar}.Track(screenPoint);
}

void DiscardWindowScrollBars(WindowHandle window) {
  for (const int bar : {SB_HORZ, SB_VERT, SB_CTL}) gScrollStates.erase({window, bar});
}

void DiscardAllScrollBars() {
  gScrollStates.clear();
}

}  // namespace user

using namespace user;

int GetScrollPos(WindowHandle window, int bar) {
  const ScrollState* state = ScrollBarRef{window, bar}.State();
  return state ? state->position : 0;
}

int SetScrollPos(WindowHandle window, int bar, int position, bool redraw) {
  const ScrollBarRef ref{window, bar};
  ScrollState* state = ref.State();
  if (state == nullptr) return 0;
  // With the range 0 to 100, a request for 150 stores 100. std::clamp needs minimum <= maximum,
  // which SetScrollRange maintains.
  const int earlier =
      std::exchange(state->position, std::clamp(position, state->minimum, state->maximum));
  if (redraw) ref.Redraw();
  return earlier;
}

bool GetScrollRange(WindowHandle window, int bar, int16_t& minimum, int16_t& maximum) {
  const ScrollState* state = ScrollBarRef{window, bar}.State();
  minimum = static_cast<int16_t>(state ? state->minimum : 0);
  maximum = static_cast<int16_t>(state ? state->maximum : 0);
  return state != nullptr;
}

bool SetScrollRange(WindowHandle window, int bar, int minimum, int maximum, bool redraw) {
  const ScrollBarRef ref{window, bar};
  ScrollState* state = ref.State();
  if (state == nullptr || maximum < minimum) return false;
  // Both ends are held to 16 bits, so the casts in GetScrollRange lose nothing: a maximum of 40000
  // is stored as 32767.
  state->minimum = std::clamp(minimum, INT16_MIN, INT16_MAX);
  state->maximum = std::clamp(maximum, INT16_MIN, INT16_MAX);
  // A narrower range pulls the position along: 80 becomes 50 when the range shrinks to 0 to 50.
  state->position = std::clamp(state->position, state->minimum, state->maximum);
  if (bar != SB_CTL) ShowScrollBar(window, bar, minimum != maximum);
  if (redraw) ref.Redraw();
  return true;
}

bool ShowScrollBar(WindowHandle window, int bar, bool show) {
  if (!IsWindow(window)) return false;
  if (bar == SB_CTL) {
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    return true;
  }
  const uint32_t style = GetWindowLong(window, GWL_STYLE);
  const uint32_t changed = show ? style | StyleOfBar(bar) : style & ~StyleOfBar(bar);
  // Without a change of style the frame is left alone, which spares a redraw.
  if (changed == style) return true;
  SetWindowLong(window, GWL_STYLE, changed);
  // The zeros are ignored because of the flags. The call is there for SWP_DRAWFRAME, which has the
  // frame worked out anew, so that the client area makes room for the bar or takes its place.
  return SetWindowPos(window, {}, 0, 0, 0, 0,
                      SWP_DRAWFRAME | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zem
