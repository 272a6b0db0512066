/*
 * Asks for a line number in a modal dialog that starts with the current line, and jumps only after
 * the dialog has closed.
 */
#include "ide/dialogs/goto_dialog.h"

#include <cstdlib>

#include "platform/base/constants.h"
#include "platform/user/dialogs/dialog.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

constexpr int kResource = 5;
constexpr int kLineField = 205;

/// What is not a number means 0.
int NearestLine(const std::string& text) {
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  // Only blanks may follow the digits: "12 " is 12, but "12x" is 0.
  const bool isNumber = text.find_first_not_of(' ', end - text.c_str()) == std::string::npos;
  // In a program of 300 lines, 9999 gives 300 and -5 gives 0. A number too big for strtol comes
  // back as the largest long and is cut down likewise.
  return isNumber ? static_cast<int>(std::clamp<long>(number, 0, LineCount())) : 0;
}

}  // namespace

void GotoDialog(Editor& editor) {
  std::optional<int> line;
  RunDialog(kResource, editor.Window(),
            [&line](WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t) {
              if (message == WM_INITDIALOG) {
                return SetDlgItemText(dialog, kLineField, std::to_string(gCurrentLine));
              }
              if (message != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL)) return false;
              if (wParam == IDOK) line = NearestLine(DlgItemText(dialog, kLineField));
              return EndDialog(dialog, 0);
            });
  // Empty after Cancel, which keeps that apart from an entered 0.
  if (line) editor.GotoLine(*line);
}

}  // namespace zem::ide
