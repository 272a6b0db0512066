// The modal loops in which the user moves or sizes a window, or holds a button of its caption.

#include "platform/base/far_buffer.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/frames/frame.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/input/mouse_routing.h"
#include "platform/user/messages/hook_chain.h"
#include "platform/user/painting/compositor.h"
#include "platform/user/windows/placement.h"

namespace zem::user {
namespace {

constexpr int kArrowKeyStep = 8;

/// Holds the mouse for a window, and leaves no trace however the loop is left.
class Tracker {
 public:
  Tracker(Window& window, int filterCode)
      : window_(window.shared_from_this()), filterCode_(filterCode) {
    SetCapture(window.handle);
  }
  Tracker(const Tracker&) = delete;

  ~Tracker() {
    if (GetCapture() == window_->handle) ReleaseCapture();
    SetSizingOutline({});
    window_->pressedCaptionButton = HTNOWHERE;
  }

  /// Tells `follow` of each point that the mouse, or else the arrow keys, lead to. Returns true if
  /// the user ends with the button or with Return, false if the tracking is cancelled.
  bool Run(Point point, bool byKeys, const std::function<void(Point)>& follow) {
    std::optional<bool> outcome;
    const auto handle = [&](const Message& message) {
      if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        if (message.wParam == VK_ESCAPE || message.wParam == VK_CANCEL) outcome = false;
        if (message.wParam == VK_RETURN) outcome = true;
        if (byKeys) follow(point = point + ArrowStep(message.wParam));
      } else if (IsMouseMessage(message)) {
        if (!byKeys) follow(message.point);
        if (message.message == (byKeys ? WM_LBUTTONDOWN : WM_LBUTTONUP)) outcome = true;
      } else if (!IsKeyMessage(message)) {
        DispatchMessage(message);
      }
    };
    ModalLoop{.filterCode = filterCode_,
              .goesOn = [&] { return !outcome && GetCapture() == window_->handle; },
              .handle = handle}
        .Run();
    return outcome.value_or(false);
  }

 private:
  static Point ArrowStep(int key) {
    return {kArrowKeyStep * ((key == VK_RIGHT) - (key == VK_LEFT)),
            kArrowKeyStep * ((key == VK_DOWN) - (key == VK_UP))};
  }

  WindowRef window_;
  int filterCode_;
};

/// Keeps the point that the window is held by within the parent, so that it can be reached again.
Point WithinParent(const Window& window, Point screenPoint) {
  if (window.parent == nullptr) return screenPoint;
  return NearestWithin(window.parent->ClientArea().Moved(ClientOrigin(*window.parent)),
                       screenPoint);
}

bool MayBePlaced(const Window& window, Rect rect) {
  return !IsVetoed(HCBT_MOVESIZE, window.handle, FarBuffer::Of(rect).Address());
}

Rect Stretched(Rect rect, int hit, Point by, const MinMaxInfo& limits) {
  const auto length = [](int wanted, int least, int most) {
    return std::max(std::min(wanted, most), least);
  };
  const auto width = [&](int growth) {
    return length(rect.Width() + growth, limits.minimumTrackSize.x, limits.maximumTrackSize.x);
  };
  const auto height = [&](int growth) {
    return length(rect.Height() + growth, limits.minimumTrackSize.y, limits.maximumTrackSize.y);
  };
  const bool onTop = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  const bool onLeft = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  Rect sized = rect;
  if (onLeft) sized.left = rect.right - width(-by.x);
  if (onTop) sized.top = rect.bottom - height(-by.y);
  if (!onLeft && hit != HTTOP && hit != HTBOTTOM) sized.right = rect.left + width(by.x);
  if (!onTop && hit != HTLEFT && hit != HTRIGHT) sized.bottom = rect.top + height(by.y);
  return sized;
}

}  // namespace

void TrackMove(Window& window, int hit, Point start) {
  const bool byKeys = hit == HTNOWHERE;
  const Rect first = window.rect;
  if (byKeys) {
    start = WindowOrigin(window) + Point(first.Width() / 2, kCaptionHeight / 2);
    SetUsualCursor(LoadCursor({}, IDC_SIZE));
  }
  const bool isDone = Tracker(window, MSGF_MOVE).Run(start, byKeys, [&](Point point) {
    Place(window, first.Moved(WithinParent(window, point) - start), 0);
  });
  if (!isDone || (window.rect != first && !MayBePlaced(window, window.rect))) {
    Place(window, first, 0);
  }
  if (window.Has(WS_MINIMIZE) && window.rect != first) window.iconPosition = window.rect.TopLeft();
}

void TrackSize(Window& window, int hit, Point start) {
  const bool byKeys = hit == HTNOWHERE;
  const MinMaxInfo limits = AskSizeLimits(window);
  const Rect first = window.rect;
  const Point parentOrigin = WindowOrigin(window) - first.TopLeft();
  if (byKeys) {
    start = WithinParent(window, parentOrigin + Point(first.right, first.bottom));
    SetUsualCursor(LoadCursor({}, IDC_SIZENWSE));
  }
  // Only an outline follows: a window that shrank on the way would lose what is drawn in it.
  Rect sized = first;
  SetSizingOutline(sized.Moved(parentOrigin));
  const bool isDone = Tracker(window, MSGF_SIZE).Run(start, byKeys, [&](Point point) {
    sized = Stretched(first, hit, WithinParent(window, point) - start, limits);
    SetSizingOutline(sized.Moved(parentOrigin));
  });
  if (isDone && sized != first && MayBePlaced(window, sized)) Place(window, sized, 0);
}

bool TrackCaptionButton(Window& window, int hit) {
  bool isOver = true;
  const auto showState = [&] {
    const int pressed = isOver ? hit : HTNOWHERE;
    if (std::exchange(window.pressedCaptionButton, pressed) != pressed) PaintFrame(window);
  };
  showState();
  const bool isDone = Tracker(window, MSGF_MOVE).Run({}, false, [&](Point point) {
    isOver = HitTestFrame(window, point) == hit;
    showState();
  });
  PaintFrame(window);
  return isDone && isOver;
}

}  // namespace zem::user
