/*
 * Runs a modal dialog in which the user walks through drives and directories and picks or types a
 * file name. A FileSelector serves one call of FileSelect: its dialog procedure fills the lists on
 * WM_INITDIALOG and hands each WM_COMMAND to HandleCommand. From there ShowFiles lists another
 * place, or Accept stores the choice and ends the dialog. The place shown is the current directory
 * itself, so what the name field holds is relative to it until PathOf completes it. The pattern
 * and the character set outlive the dialog in two globals.
 */
#include "winrt/file_selector.h"

#include "common/error.h"
#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/dos/directories.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/directory_list.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "winrt/editor_link.h"
#include "winrt/program_windows.h"

namespace zem {
namespace {

enum ControlId {
  kAnsiButton = 50,
  kOemButton = 51,
  kNameField = 401,
  kDirectoryLabel = 403,
  kDirectoryList = 404,
  kFileList = 407,
};

constexpr std::string_view kSeparators = ":\\/";

// These are offered again the next time.
std::string gPattern = "*.zmb";
bool gIsOem = false;

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != text.npos;
}

/// Such a text cannot be a file's name.
bool NamesDirectory(std::string_view text) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is the
  // name. "C:" and "C:\WORK\" leave an empty name.
  const std::string_view name = text.substr(text.find_last_of(kSeparators) + 1);
  return name.empty() || name == "." || name == "..";
}

/// The dialog walks through directories by changing the current one, which this puts back.
class FileSelector {
 public:
  explicit FileSelector(const FileRequest& request) : request_(request) {}
  FileSelector(const FileSelector&) = delete;
  ~FileSelector() { DosChangeDirectory(formerDirectory_); }

  std::optional<FileChoice> Run() {
    const WindowHandle owner = gRunning && gCurrentHwnd ? gCurrentHwnd : gEditorLink.window;
    const int result =
        RunDialog(gEditorLink.isGerman ? "FILES_GERMAN" : "FILES", owner,
                  [this](WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t lParam) {
                    dialog_ = dialog;
                    if (message == WM_INITDIALOG) Initialise();
                    if (message == WM_COMMAND) HandleCommand(wParam, HighWord(lParam));
                    // The false for WM_INITDIALOG keeps the focus that Initialise has set; true
                    // would let the dialog manager choose the control.
                    return message == WM_COMMAND;
                  });
    if (result < 0) RaiseError(ERR_OUT_OF_MEMORY);
    return choice_;
  }

 private:
  void Initialise() {
    SetWindowText(dialog_, request_.title);
    // ShowFiles writes the pattern into the name field, so the request's own name has to come
    // after it.
    ShowFiles(request_.path);
    if (!request_.name.empty()) SetName(request_.name);
    CheckRadioButton(dialog_, kAnsiButton, kOemButton, gIsOem ? kOemButton : kAnsiButton);
    for (const int id : {kAnsiButton, kOemButton}) {
      ShowWindow(GetDlgItem(dialog_, id), request_.offersCharacterSets ? SW_SHOW : SW_HIDE);
    }
    LabelDefaultButton();
    SetFocus(GetDlgItem(dialog_, kNameField));
  }

  /// Saving can destroy a file, so its button looks different.
  void LabelDefaultButton() {
    constexpr std::string_view kLabels[] = {"&Ok", "&Load", "&Save"};
    const WindowHandle button = GetDlgItem(dialog_, IDOK);
    // The labels are indexed by Action and must stay in the order of its enumerators.
    SetWindowText(button, kLabels[static_cast<int>(request_.action)]);
    if (request_.action != FileRequest::Action::Save) return;
    const Rect rect = GetWindowRect(button);
    SetWindowPos(button, {}, 0, 0, rect.Width(), 2 * rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
  }

  void SetName(std::string_view text) {
    SetDlgItemText(dialog_, kNameField, text);
    SendDlgItemMessage(dialog_, kNameField, EM_SETSEL, 0, MakeLong(0, INT16_MAX));
  }

  // When DlgDirList succeeds, it also makes the path's directory the current one. A labelId of 0
  // means that no control shows the directory.
  bool FillList(const std::string& path, int listId, int labelId, uint16_t kinds) {
    return DlgDirList(dialog_, FarBuffer::OfText(path).Address(), listId, labelId, kinds);
  }

  /// Goes to the path's directory, if there is one of that name, and lists its pattern.
  void ShowFiles(std::string_view path) {
    constexpr uint16_t kPlaces = kListExclusive | kListDrives | kListDirectories;
    // "C:\WORK\*.ZMB" splits at 8 into the directory "C:\WORK\" and the pattern "*.ZMB". A path
    // that ends in a separator keeps the former pattern. A directory without one, as in "C:\WORK",
    // would have its last part taken for the pattern.
    const size_t patternStart = path.find_last_of(kSeparators) + 1;
    if (patternStart < path.size()) gPattern = path.substr(patternStart);
    const std::string directory(path.substr(0, patternStart));
    if (!FillList(directory + "*.*", kDirectoryList, kDirectoryLabel, kPlaces)) {
      FillList("*.*", kDirectoryList, kDirectoryLabel, kPlaces);
    }
    // The pattern goes without a directory, so this must follow the calls above, which settle the
    // current one.
    FillList(gPattern, kFileList, 0, kListReadOnly | kListHidden | kListSystem);
    SetName(gPattern);
  }

  void HandleCommand(int id, int notification) {
    if (id == IDOK) return Accept();
    if (id == IDCANCEL) EndDialog(dialog_, 0);
    if (id != kDirectoryList && id != kFileList) return;
    if (notification != LBN_SELCHANGE && notification != LBN_DBLCLK) return;

    const std::string entry = SelectedDirectoryEntry(dialog_, id);
    if (entry.empty()) return;
    // A directory's entry has to end in a separator or colon, as the pattern is joined straight to
    // it and ShowFiles splits there.
    SetName(id == kFileList ? entry : entry + gPattern);
    if (notification != LBN_DBLCLK) return;
    if (id == kFileList) return Accept();
    ShowFiles(entry);
  }

  void Accept() {
    const std::string name = DlgItemText(dialog_, kNameField);
    if (HasWildcards(name)) return ShowFiles(name);
    if (name.empty()) return;
    // The backslash makes ".." a directory for ShowFiles, which would otherwise take it as a
    // pattern. An empty name also counts as a directory, so it is dealt with before.
    if (NamesDirectory(name)) return ShowFiles(name.ends_with('.') ? name + '\\' : name);
    if (request_.offersCharacterSets) gIsOem = IsDlgButtonChecked(dialog_, kOemButton) != 0;
    choice_ = {PathOf(name), request_.offersCharacterSets && gIsOem};
    EndDialog(dialog_, 1);
  }

  /// A name that begins with a dot can stay as it is only while it means the same to the caller.
  std::string PathOf(const std::string& name) const {
    // The former directory comes back when the selector goes, so a relative name would then mean
    // another file. In "C:\WORK", "A.ZMB" becomes "C:\WORK\A.ZMB"; a root such as "C:\" already
    // has its backslash.
    const std::string directory = CurrentDirectory();
    const bool isComplete = name.starts_with('\\') || name.starts_with('/') ||
                            name.find(':') != name.npos ||
                            (name.starts_with('.') && directory == formerDirectory_);
    return isComplete ? name : directory + (directory.ends_with('\\') ? "" : "\\") + name;
  }

  const FileRequest& request_;
  const std::string formerDirectory_ = CurrentDirectory();
  WindowHandle dialog_;
  std::optional<FileChoice> choice_;
};

}  // namespace

std::optional<FileChoice> FileSelect(const FileRequest& request) {
  return FileSelector(request).Run();
}

}  // namespace zem
