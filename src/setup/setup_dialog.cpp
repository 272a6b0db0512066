/*
 * Runs the install dialog, whose messages RunSetup hands to a SetupDialog made anew for each one,
 * so all lasting state is in the dialog's controls. Prepare fills these in for the machine at
 * hand; Install reads them back, provides the target directory and copies the chosen files one by
 * one. The value given to EndDialog comes back from RunDialog, where 1 means installed.
 */
#include "setup/setup_dialog.h"

#include "platform/base/constants.h"
#include "platform/dos/paths.h"
#include "platform/kernel/task.h"
#include "platform/user/desktop.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/resources/resources.h"
#include "setup/file_copy.h"

namespace zem {

std::span<const EmbeddedFile> SetupResources();

namespace {

constexpr int kProgressText = 1;
constexpr int kTargetEdit = 6;
constexpr int kCancelButton = 8;
constexpr int kInstallButton = 9;
constexpr int kLongestTarget = 200;

struct Variant {
  int checkBox;
  const char* interpreter;
  int radioButton;
  const char* runTimeLibrary;
};

constexpr Variant kVariants[] = {
    {2, "ZEMWIN.EXE", 12, "ZEM00RUN.DLL"},
    {3, "ZEMWIN7.EXE", 13, "ZEM07RUN.DLL"},
    {4, "ZEMWIN3.EXE", 14, "ZEM03RUN.DLL"},
    {5, "ZEMWIN37.EXE", 15, "ZEM37RUN.DLL"},
};

const Variant& VariantForThisMachine() {
  const uint32_t flags = GetWinFlags();
  // The sum is an index into kVariants, so its rows must keep their order: neither feature,
  // coprocessor, 386 or 486, both. A 386 with a coprocessor gives 2 + 1 = 3, which is
  // ZEMWIN37.EXE.
  return kVariants[(flags & (WF_CPU386 | WF_CPU486) ? 2 : 0) + (flags & WF_80x87 ? 1 : 0)];
}

class SetupDialog {
 public:
  SetupDialog(WindowHandle dialog, const std::string& source) : dialog_(dialog), source_(source) {}

  uint32_t Handle(uint16_t message, uint16_t wParam) const {
    // Other messages use wParam for other things, so it counts as a button number for WM_COMMAND
    // alone.
    const int command = message == WM_COMMAND ? wParam : 0;
    if (message == WM_INITDIALOG) Prepare();
    if (command == kInstallButton) Install();
    if (command == kCancelButton || message == WM_CLOSE) return EndDialog(dialog_, 0);
    return 0;
  }

 private:
  void Prepare() const {
    SetDlgItemText(dialog_, kProgressText, "");
    CheckDlgButton(dialog_, VariantForThisMachine().checkBox, 1);
    CheckDlgButton(dialog_, VariantForThisMachine().radioButton, 1);
    SendDlgItemMessage(dialog_, kTargetEdit, EM_LIMITTEXT, kLongestTarget, 0);
    SetDlgItemText(dialog_, kTargetEdit, JoinPath(WindowsDirectory(), "ZEMWIN"));
    // Selects the whole proposed path, so that typing replaces it.
    SendDlgItemMessage(dialog_, kTargetEdit, EM_SETSEL, 0, MakeLong(0, INT16_MAX));
    SetFocus(GetDlgItem(dialog_, kTargetEdit));
  }

  void Install() const {
    const auto target = setup::ProvideDirectory(DlgItemText(dialog_, kTargetEdit));
    // The dialog stays open, so the user can correct the path and press the button again.
    if (!target) return;
    for (const Variant& variant : kVariants) {
      if (IsDlgButtonChecked(dialog_, variant.checkBox)) CopyInto(*target, variant.interpreter);
    }
    // Whichever library is chosen, it gets the same file name in the Windows directory, not in the
    // target, and replaces the one that was there.
    for (const Variant& variant : kVariants) {
      if (IsDlgButtonChecked(dialog_, variant.radioButton)) {
        Copy(variant.runTimeLibrary, JoinPath(WindowsDirectory(), "ZEMRUN10.DLL"));
      }
    }
    CopyInto(*target, "ZEMWRO.EXE");
    CopyInto(*target, "DEFAULT.ICO");
    EndDialog(dialog_, 1);
  }

  void CopyInto(const std::string& directory, const std::string& name) const {
    Copy(name, JoinPath(directory, name));
  }

  void Copy(const std::string& name, const std::string& destination) const {
    // The copying runs inside the handling of one message, so the new text has to be painted here,
    // before the file work starts.
    SetDlgItemText(dialog_, kProgressText, "Copying " + name);
    UpdateWindow(dialog_);
    ServeFrame();
    setup::CopyFileAsking(JoinPath(source_, name), destination);
  }

  WindowHandle dialog_;
  // Only a reference, so the string given to RunSetup must last as long as the dialog.
  const std::string& source_;
};

}  // namespace

bool RunSetup(const std::string& sourceDirectory) {
  // The dialog is looked up by name, so the resources must be registered first.
  RegisterResources(SetupResources());
  return RunDialog("INSTALL", {},
                   [&](WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t) {
                     return SetupDialog(dialog, sourceDirectory).Handle(message, wParam);
                   }) == 1;
}

}  // namespace zem
