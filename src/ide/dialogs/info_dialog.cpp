/*
 * Shows a modal box whose version label is put together from gVariant when the box opens.
 */
#include "ide/dialogs/info_dialog.h"

#include "common/variant.h"
#include "platform/base/constants.h"
#include "platform/user/dialogs/dialog.h"

namespace zem::ide {
namespace {

constexpr int kResource = 2;
constexpr int kVersionLabel = 3;

/// "Version 386 + 387" and the like.
std::string VersionText() {
  // The first two digits serve both the processor and the coprocessor, which gives "286", "286 +
  // 287", "386" or "386 + 387".
  const std::string family = Needs386(gVariant) ? "38" : "28";
  return "Version " + family + "6" + (UsesCoprocessor(gVariant) ? " + " + family + "7" : "");
}

uint32_t InfoDialogProc(WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t) {
  if (message == WM_INITDIALOG) return SetDlgItemText(dialog, kVersionLabel, VersionText());
  // OK and Cancel do the same here, and nobody reads the result.
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) return EndDialog(dialog, 0);
  return 0;
}

}  // namespace

void InfoDialog(Editor& editor) {
  RunDialog(kResource, editor.Window(), InfoDialogProc);
}

}  // namespace zem::ide
