/*
 * Creates and paints the window that shows one pop-up menu. CreateMenuWindow measures the menu,
 * picks a corner on the screen and packs the menu and owner handles into the creation parameter.
 * The window takes them out again at WM_CREATE, and each Paint lays the menu out afresh from them,
 * so no layout is stored.
 */
#include "platform/user/menus/menu_window.h"

#include "platform/user/controls/control.h"
#include "platform/user/menus/menu_look.h"

namespace zem::user {
namespace {

/// The creation parameter holds the menu in its low word and the owner in its high word.
class MenuWindow : public Control {
  int32_t Handle(const Message& message) override {
    // A click on the menu must not take activation from the window that is active now.
    if (message.message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (message.message == WM_CREATE) {
      const auto creation = CheckedRead<CreateStruct>(message.lParam).value_or(CreateStruct());
      menu_ = MenuHandle(LowWord(creation.parameter));
      owner_ = WindowHandle(HighWord(creation.parameter));
    }
    return Control::Handle(message);
  }

  void Paint(DcHandle dc) override { DrawMenu(dc, {}, menu_, LayOutPopup(menu_, owner_), owner_); }

  MenuHandle menu_;
  WindowHandle owner_;
};

// The lower bound is applied last and so wins: start 600, length 100, room 640 gives 540, but
// length 700 gives 0 and runs over the far edge.
int KeepWithin(int start, int length, int room) {
  return std::max(std::min(start, room - length), 0);
}

Point PlaceMenu(Point size, const Rect& anchor, MenuSide side) {
  const Point screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  int x = anchor.left;
  int y = anchor.bottom;
  if (side == MenuSide::Beside) {
    x = anchor.right + size.x <= screen.x ? anchor.right : anchor.left - size.x;
    y = anchor.top;
  } else if (y + size.y > screen.y && anchor.top >= size.y) {
    // It flips above only if it fits there whole. Otherwise it stays below, and KeepWithin pushes
    // it up over the anchor.
    y = anchor.top - size.y;
  }
  return {KeepWithin(x, size.x, screen.x), KeepWithin(y, size.y, screen.y)};
}

}  // namespace

WindowHandle CreateMenuWindow(MenuHandle menu, WindowHandle owner, const Rect& anchor,
                              MenuSide side) {
  const Point size = LayOutPopup(menu, owner).size;
  const Point corner = PlaceMenu(size, anchor, side);
  return CreateWindow(kMenuWindowClass, "", WS_POPUP, corner.x, corner.y, size.x, size.y, {}, {},
                      {}, MakeLong(menu.value, owner.value));
}

int32_t MenuWindowProcedure(WindowHandle window, uint16_t message, uint16_t wParam,
                            uint32_t lParam) {
  return Control::Procedure<MenuWindow>(window, message, wParam, lParam);
}

}  // namespace zem::user
