#include "platform/user/dialogs/directory_list.h"

#include "platform/dos/directories.h"
#include "platform/dos/paths.h"
#include "platform/user/controls/control.h"
#include "platform/user/controls/label.h"
#include "platform/user/dialogs/dialog.h"

namespace zem {
namespace {

using namespace user;

constexpr std::string_view kAllFiles = "*.*";

/// The messages that differ between list boxes and combo boxes.
struct BoxMessages {
  uint16_t reset, addDirectory, getSelection, getTextLength, getText;
};

constexpr BoxMessages kListBox{LB_RESETCONTENT, LB_DIR, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT};
constexpr BoxMessages kComboBox{CB_RESETCONTENT, CB_DIR, CB_GETCURSEL, CB_GETLBTEXTLEN,
                                CB_GETLBTEXT};

/// Changes into the path's directory and returns its pattern.
std::optional<std::string> EnterDirectoryOf(std::string_view path) {
  std::string_view pattern = FileNameOf(path);
  if (pattern.find_first_of("*?") == std::string_view::npos) pattern = {};
  const std::string directory(path.substr(0, path.size() - pattern.size()));
  if (!directory.empty() && DosChangeDirectory(directory) != DosError::None) return std::nullopt;
  return std::string(pattern.empty() ? kAllFiles : pattern);
}

/// Leaves out as many of the outer directories as it takes: "C:\...\inner".
std::string FitPath(const std::string& path, WindowHandle label) {
  constexpr size_t kRootLength = 3;
  const TextMeasurer measurer(FontHandle(LowWord(SendMessage(label, WM_GETFONT, 0, 0))));
  std::string shown = path;
  for (size_t cut = path.find('\\', kRootLength); cut != std::string::npos;
       cut = path.find('\\', cut + 1)) {
    if (GetTextExtent(measurer.Dc(), shown).x <= GetClientRect(label).Width()) break;
    shown = path.substr(0, kRootLength) + "..." + path.substr(cut);
  }
  return shown;
}

void ShowCurrentDirectory(WindowHandle label) {
  const bool hasPrefixes = !(GetWindowLong(label, GWL_STYLE) & SS_NOPREFIX);
  const std::string path = FitPath(CurrentDirectory(), label);
  SetWindowText(label, hasPrefixes ? AsLabel(path) : path);
}

bool FillBox(const BoxMessages& messages, WindowHandle dialog, FarAddress path, int boxId,
             int staticId, uint16_t kinds) {
  const std::optional<std::string> given = TextAt(path);
  if (!given) return false;
  const auto pattern = EnterDirectoryOf(*given);
  if (!pattern) return false;
  // Nothing is known of the buffer but that the path fitted.
  if (pattern->size() <= given->size()) {
    CheckedWriteText(path, static_cast<uint32_t>(given->size() + 1), *pattern);
  }
  if (boxId != 0) {
    SendDlgItemMessage(dialog, boxId, messages.reset, 0, 0);
    SendText(GetDlgItem(dialog, boxId), messages.addDirectory, kinds, *pattern);
  }
  if (staticId != 0) ShowCurrentDirectory(GetDlgItem(dialog, staticId));
  return true;
}

std::string SelectedEntry(const BoxMessages& messages, WindowHandle box) {
  const uint16_t index = LowWord(SendMessage(box, messages.getSelection, 0, 0));
  const int32_t length = SendMessage(box, messages.getTextLength, index, 0);
  if (length <= 0 || length > INT16_MAX) return {};
  const FarBuffer buffer(length + 1);
  SendMessage(box, messages.getText, index, buffer.Address());
  std::string line(buffer.Text());
  if (!line.starts_with('[') || !line.ends_with(']')) return line;
  const std::string inner = line.substr(1, line.size() - 2);
  const bool isDrive = inner.size() == 3 && inner[0] == '-' && inner[2] == '-';
  return isDrive ? std::string{inner[1], ':'} : inner + '\\';
}

/// A program's buffer is made for a DOS name, so it gets the alias of a long one.
bool StoreSelection(const BoxMessages& messages, WindowHandle box, FarAddress buffer) {
  std::string entry = SelectedEntry(messages, box);
  const bool isDirectory = entry.ends_with('\\');
  const bool isDrive = entry.ends_with(':');
  if (!entry.empty() && !isDrive && entry != "..\\") {
    if (const auto path = ShortPathOf(entry.substr(0, entry.size() - isDirectory))) {
      entry = std::string(FileNameOf(*path)) + (isDirectory ? "\\" : "");
    }
  }
  // The caller's buffer has no stated size: the entry goes in whole or not at all.
  if (!CheckedBytes(buffer, static_cast<uint32_t>(entry.size() + 1))) return false;
  CheckedWriteText(buffer, static_cast<uint32_t>(entry.size() + 1), entry);
  return isDirectory || isDrive;
}

}  // namespace

bool DlgDirList(WindowHandle dialog, FarAddress path, int listId, int staticId, uint16_t kinds) {
  return FillBox(kListBox, dialog, path, listId, staticId, kinds);
}

bool DlgDirListComboBox(WindowHandle dialog, FarAddress path, int comboId, int staticId,
                        uint16_t kinds) {
  return FillBox(kComboBox, dialog, path, comboId, staticId, kinds);
}

bool DlgDirSelect(WindowHandle dialog, FarAddress buffer, int listId) {
  return StoreSelection(kListBox, GetDlgItem(dialog, listId), buffer);
}

bool DlgDirSelectComboBox(WindowHandle dialog, FarAddress buffer, int comboId) {
  return StoreSelection(kComboBox, GetDlgItem(dialog, comboId), buffer);
}

std::string SelectedDirectoryEntry(WindowHandle dialog, int listId) {
  return SelectedEntry(kListBox, GetDlgItem(dialog, listId));
}

}  // namespace zem
