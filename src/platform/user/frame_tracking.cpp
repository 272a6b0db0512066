// The modal loops in which the user moves or sizes a window, or holds a button of its caption.

#include "platform/user/compositor.h"
#include "platform/user/cursor.h"
#include "platform/user/frame.h"
#include "platform/user/hooks.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/placement.h"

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
    for (Message message; GetCapture() == window_->handle;) {
      if (!GetMessage(message, {}, 0, 0)) {
        PostQuitMessage(message.wParam);
        return false;
      }
      if (CallMsgFilter(message, filterCode_)) continue;
      if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        if (message.wParam == VK_ESCAPE || message.wParam == VK_CANCEL) return false;
        if (message.wParam == VK_RETURN) return true;
        if (byKeys) follow(point = point + ArrowStep(message.wParam));
      } else if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
        if (!byKeys) follow(message.point);
        if (message.message == (byKeys ? WM_LBUTTONDOWN : WM_LBUTTONUP)) return true;
      } else if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) {
        DispatchMessage(message);
      }
    }
    return false;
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
  const Rect room = window.parent->ClientArea().Moved(ClientOrigin(*window.parent));
  return {std::max<int>(room.left, std::min<int>(screenPoint.x, room.right - 1)),
          std::max<int>(room.top, std::min<int>(screenPoint.y, room.bottom - 1))};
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
    SetCursor(LoadCursor({}, IDC_SIZE));
  }
  const bool isDone = Tracker(window, MSGF_MOVE).Run(start, byKeys, [&](Point point) {
    Place(window, first.Moved(WithinParent(window, point) - start), 0);
  });
  if (!isDone) Place(window, first, 0);
  if (window.Has(WS_MINIMIZE) && window.rect != first) window.iconPosition = window.rect.TopLeft();
}

void TrackSize(Window& window, int hit, Point start) {
  const bool byKeys = hit == HTNOWHERE;
  const MinMaxInfo limits = AskSizeLimits(window);
  const Rect first = window.rect;
  const Point parentOrigin = WindowOrigin(window) - first.TopLeft();
  if (byKeys) {
    start = WithinParent(window, parentOrigin + Point(first.right, first.bottom));
    SetCursor(LoadCursor({}, IDC_SIZENWSE));
  }
  // Only an outline follows: a window that shrank on the way would lose what is drawn in it.
  Rect sized = first;
  SetSizingOutline(sized.Moved(parentOrigin));
  const bool isDone = Tracker(window, MSGF_SIZE).Run(start, byKeys, [&](Point point) {
    sized = Stretched(first, hit, WithinParent(window, point) - start, limits);
    SetSizingOutline(sized.Moved(parentOrigin));
  });
  if (isDone) Place(window, sized, 0);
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
