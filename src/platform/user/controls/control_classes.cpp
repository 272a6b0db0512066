/*
 * Registers the window classes of the controls, menus and dialogs, then drops the scroll bar and
 * system menu state left by earlier windows. The table pairs each class name with its procedure,
 * and fields left out of a row take the defaults of BuiltInClass.
 */
#include "platform/user/controls/control.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/controls/scroll_bar_parts.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/icons.h"
#include "platform/user/menus/menu_window.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/window_class.h"

namespace zem::user {

void RegisterControlClasses() {
  struct BuiltInClass {
    const char* name;
    FarAddress procedure;
    int cursor = IDC_ARROW;
    int extraBytes = 0;
  };
  // Being static, the table is built on the first call only, and later calls register the same
  // procedure addresses again.
  static const BuiltInClass kClasses[] = {
      {"Button", MakeWindowProcedure(ButtonProcedure)},
      {"ComboBox", MakeWindowProcedure(ComboBoxProcedure)},
      {kComboListClass, MakeWindowProcedure(ListBoxProcedure)},
      {"Edit", MakeWindowProcedure(EditProcedure), IDC_IBEAM},
      {"ListBox", MakeWindowProcedure(ListBoxProcedure)},
      {"ScrollBar", MakeWindowProcedure(ScrollBarProcedure)},
      {"Static", MakeWindowProcedure(StaticProcedure)},
      {kMenuWindowClass, MakeWindowProcedure(MenuWindowProcedure)},
      {kDialogClass, MakeWindowProcedure(DefDlgProc), IDC_ARROW, DLGWINDOWEXTRA},
  };
  for (const BuiltInClass& builtIn : kClasses) {
    // Without CS_DBLCLKS the windows would get no double-click messages; the two redraw styles
    // repaint all of a window when its size changes.
    RegisterClass({.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                   .procedure = builtIn.procedure,
                   .windowExtraBytes = builtIn.extraBytes,
                   .cursor = LoadCursor({}, builtIn.cursor),
                   .name = builtIn.name});
  }

  // The windows of an earlier desktop went without a word.
  DiscardAllScrollBars();
  DiscardAllSystemMenus();
}

}  // namespace zem::user
