/*
 * Handles the mouse on a scroll bar from the press of its button until the release. ScrollTracker
 * notes the part under the mouse, captures the mouse and runs a modal loop: arrows and page areas
 * repeat their request by a timer, while the thumb follows the mouse and reports each change of
 * position. What the user sees passes through the bar's shared ScrollState, which Release resets
 * before the closing reports are sent.
 */
#include "platform/user/controls/control.h"
#include "platform/user/controls/scroll_bar_parts.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/timers.h"

namespace zem::user {
namespace {

constexpr uint16_t kFirstRepeatMilliseconds = 300;
constexpr uint16_t kRepeatMilliseconds = 50;

/// A thumb that is dragged farther than this from its bar snaps back.
constexpr int kSnapBackDistance = 120;

/// By ScrollPart.
constexpr int kRequestOfPart[] = {SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_PAGEDOWN, SB_LINEDOWN};

class ScrollTracker {
 public:
  // The bar must have a state here, as its position is read without a test; Track makes sure of
  // that.
  ScrollTracker(ScrollBarRef bar, Point screenPoint)
      : bar_(bar),
        mouse_(bar.FromScreen(screenPoint)),
        part_(bar.Geometry().PartAt(mouse_)),
        grip_(bar.Geometry().OffsetOf(mouse_) - bar.Geometry().ThumbOffset()),
        startThumb_(bar.Geometry().ThumbOffset()),
        startPosition_(bar.State()->position),
        position_(startPosition_) {}

  void Run() {
    if (part_ == ScrollPart::None) return;
    // Release runs before the last reports, so the thumb is no longer held at its dragged offset.
    // If the receiver does not set the new position, the thumb returns to the old one.
    RunThenCleanUp([this] { Follow(); }, [this] { Release(); });
    if (part_ == ScrollPart::Thumb) bar_.Report(SB_THUMBPOSITION, position_);
    bar_.Report(SB_ENDSCROLL);
    bar_.Redraw();
  }

 private:
  void Follow() {
    SetCapture(bar_.window);
    ShowPressed();
    // The first request goes out at once, the second after 300 ms and later ones every 50 ms.
    if (part_ != ScrollPart::Thumb) Step(kFirstRepeatMilliseconds);
    ModalLoop{.filterCode = MSGF_SCROLLBAR,
              .goesOn = [this] { return !isReleased_ && GetCapture() == bar_.window; },
              .handle = [this](const Message& message) { Handle(message); }}
        .Run();
  }

  void Handle(const Message& message) {
    if (message.message == WM_TIMER && !message.window && message.wParam == timer_) {
      Step(kRepeatMilliseconds);
    } else if (IsMouseMessage(message)) {
      mouse_ = bar_.FromScreen(message.point);
      isReleased_ = message.message == WM_LBUTTONUP || message.message == WM_NCLBUTTONUP;
      part_ == ScrollPart::Thumb ? DragThumb() : ShowPressed();
    } else if (!IsKeyMessage(message)) {
      // Key messages fall through and are dropped during tracking; all others still reach their
      // windows.
      DispatchMessage(message);
    }
  }

  bool IsOnPart() const { return bar_.Geometry().PartAt(mouse_) == part_; }

  void ShowPressed() {
    if (ScrollState* state = bar_.State()) state->pressed = IsOnPart() ? part_ : ScrollPart::None;
    bar_.Redraw();
  }

  void Step(uint16_t untilNext) {
    KillTimer({}, timer_);
    timer_ = SetTimer({}, 0, untilNext, 0);
    // The timer keeps running while the mouse is off the part, so the requests resume when it
    // comes back.
    if (IsOnPart()) bar_.Report(kRequestOfPart[static_cast<int>(part_)]);
  }

  void DragThumb() {
    const ScrollGeometry geometry = bar_.Geometry();
    const bool isNear =
        geometry.Area().Inflated(kSnapBackDistance, kSnapBackDistance).Contains(mouse_);
    // Taken 5 pixels into the thumb, a mouse at offset 65 puts the thumb at 60.
    const int thumb = isNear ? geometry.ClampThumb(geometry.OffsetOf(mouse_) - grip_) : startThumb_;
    if (ScrollState* state = bar_.State()) state->draggedThumb = thumb;
    bar_.Redraw();
    // One pixel can stand for many positions, so a thumb that has not moved keeps its own.
    const int position = thumb == startThumb_ ? startPosition_ : geometry.PositionOfThumb(thumb);
    // Mouse moves that leave the position as it was are not reported. The last value kept here is
    // what Run sends as SB_THUMBPOSITION.
    if (std::exchange(position_, position) != position) bar_.Report(SB_THUMBTRACK, position);
  }

  void Release() {
    KillTimer({}, timer_);
    if (ScrollState* state = bar_.State()) {
      state->pressed = ScrollPart::None;
      state->draggedThumb.reset();
    }
    // The capture may have passed to another window, which must not lose it here.
    if (GetCapture() == bar_.window) ReleaseCapture();
  }

  // Members are initialized in this order: part_ and grip_ need mouse_, and position_ needs
  // startPosition_.
  ScrollBarRef bar_;
  Point mouse_;
  ScrollPart part_;
  int grip_;  ///< How far into the thumb it was taken.
  int startThumb_;
  int startPosition_;
  int position_;
  uint16_t timer_ = 0;
  bool isReleased_ = false;
};

}  // namespace

void ScrollBarRef::Track(Point screenPoint) const {
  if (State() != nullptr) ScrollTracker(*this, screenPoint).Run();
}

}  // namespace zem::user
