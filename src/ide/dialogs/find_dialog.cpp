/*
 * Keeps the search terms in step with a modeless dialog and turns its buttons into editor
 * commands. Each change in a field goes straight into terms_, so a button has nothing to collect
 * and Cancel does not take back what was typed. The message loop has to offer its messages to
 * Takes for the dialog's keys to work.
 */
#include "ide/dialogs/find_dialog.h"

#include "ide/command_ids.h"
#include "platform/base/constants.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/window.h"

namespace zem::ide {
namespace {

constexpr int kFindResource = 6;
constexpr int kReplaceResource = 8;

enum Control { kFindField = 23, kReplacementField = 24, kIgnoreCaseBox = 49 };

constexpr std::pair<int, CommandId> kButtons[] = {
    {21, kFindNext}, {29, kFindBackwards}, {22, kExchangeNext}, {27, kExchangeAll}};

}  // namespace

void FindDialog::Open(Kind kind) {
  Close();
  dialog_ = OpenDialog(InLanguage(kind == Kind::Find ? kFindResource : kReplaceResource),
                       editorWindow_, std::bind_front(&FindDialog::Procedure, this));
}

bool FindDialog::Takes(const Message& message) const {
  // IsDialogMessage also dispatches what it accepts, so the caller must not do so again.
  return dialog_ && IsDialogMessage(dialog_, message);
}

uint32_t FindDialog::Procedure(WindowHandle dialog, uint16_t message, uint16_t wParam,
                               uint32_t lParam) {
  if (message == WM_INITDIALOG) FillIn(dialog);
  // The fields also report what FillIn does to them, and that is before the dialog is known.
  if (message == WM_COMMAND && dialog_) OnCommand(wParam, HighWord(lParam));
  return message == WM_INITDIALOG || message == WM_COMMAND;
}

void FindDialog::FillIn(WindowHandle dialog) const {
  for (const int field : {kFindField, kReplacementField}) {
    SendDlgItemMessage(dialog, field, EM_LIMITTEXT, SearchTerms::kMaxLength, 0);
  }
  SetDlgItemText(dialog, kFindField, terms_.find);
  SetDlgItemText(dialog, kReplacementField, terms_.replacement);
  CheckDlgButton(dialog, kIgnoreCaseBox, terms_.ignoreCase);
}

void FindDialog::OnCommand(int id, int notification) {
  if (notification == EN_CHANGE) {
    (id == kFindField ? terms_.find : terms_.replacement) = DlgItemText(dialog_, id);
  }
  if (id == kIgnoreCaseBox) terms_.ignoreCase = IsDlgButtonChecked(dialog_, id) != 0;
  if (id == IDCANCEL) Close();
  for (const auto& [button, command] : kButtons) {
    if (id != button) continue;
    // The dialog is gone before the command starts. SendMessage returns only once the editor has
    // handled it, and the command finds the terms already up to date.
    Close();
    SendMessage(editorWindow_, WM_COMMAND, command, 0);
  }
}

void FindDialog::Close() {
  // Empties dialog_ first, so that messages sent while the window is being destroyed no longer
  // reach OnCommand.
  DestroyWindow(std::exchange(dialog_, {}));
}

}  // namespace zem::ide
