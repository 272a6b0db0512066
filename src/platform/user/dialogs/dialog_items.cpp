// A dialog's controls, by their identifiers.

#include <charconv>

#include "platform/base/text_scanning.h"
#include "platform/user/controls/control.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/dialog_navigation.h"

namespace zem {
namespace {

/// Blanks may stand around it.
std::optional<int> ParseNumber(std::string_view text, int lowest, int highest) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  text = WithoutTrailingBlanks(text);
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < lowest || number > highest) return std::nullopt;
  return number;
}

}  // namespace

WindowHandle GetDlgItem(WindowHandle dialog, int id) {
  for (const WindowHandle control : user::ChildrenOf(dialog)) {
    if (GetWindowWord(control, GWW_ID) == static_cast<uint16_t>(id)) return control;
  }
  return {};
}

int GetDlgCtrlID(WindowHandle control) {
  return static_cast<int16_t>(GetWindowWord(control, GWW_ID));
}

uint32_t SendDlgItemMessage(WindowHandle dialog, int id, uint16_t message, uint16_t wParam,
                            uint32_t lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

std::string DlgItemText(WindowHandle dialog, int id) {
  return GetWindowText(GetDlgItem(dialog, id));
}

int GetDlgItemText(WindowHandle dialog, int id, FarAddress buffer, int size) {
  return static_cast<int>(CheckedWriteText(buffer, std::max(size, 0), DlgItemText(dialog, id)));
}

bool SetDlgItemText(WindowHandle dialog, int id, std::string_view text) {
  const WindowHandle control = GetDlgItem(dialog, id);
  SetWindowText(control, text);
  return static_cast<bool>(control);
}

uint16_t GetDlgItemInt(WindowHandle dialog, int id, FarAddress translated, bool isSigned) {
  const std::string text = DlgItemText(dialog, id);
  const auto number =
      isSigned ? ParseNumber(text, INT16_MIN, INT16_MAX) : ParseNumber(text, 0, UINT16_MAX);
  CheckedWrite<uint16_t>(translated, number.has_value());
  return static_cast<uint16_t>(number.value_or(0));
}

bool SetDlgItemInt(WindowHandle dialog, int id, uint16_t value, bool isSigned) {
  return SetDlgItemText(dialog, id, std::to_string(isSigned ? static_cast<int16_t>(value) : value));
}

bool CheckDlgButton(WindowHandle dialog, int id, uint16_t check) {
  const WindowHandle button = GetDlgItem(dialog, id);
  SendMessage(button, BM_SETCHECK, check, 0);
  return static_cast<bool>(button);
}

bool CheckRadioButton(WindowHandle dialog, int firstId, int lastId, int checkedId) {
  for (const WindowHandle control : user::ChildrenOf(dialog)) {
    const int id = GetDlgCtrlID(control);
    if (id >= firstId && id <= lastId) SendMessage(control, BM_SETCHECK, id == checkedId, 0);
  }
  return IsWindow(dialog);
}

uint16_t IsDlgButtonChecked(WindowHandle dialog, int id) {
  return LowWord(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

}  // namespace zem
