/*
 * Creates the target directory and copies files for the setup program, asking the user whenever a
 * step fails. CopyFileAsking reads the whole source into memory before it writes anything, so a
 * failed write is tried again from memory without the source. Both the read and the write repeat
 * until they work or the user cancels.
 */
#include "setup/file_copy.h"

#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/dos/directories.h"
#include "platform/dos/files.h"
#include "platform/dos/paths.h"
#include "platform/user/dialogs/message_box.h"

namespace zem::setup {
namespace {

constexpr std::string_view kCaption = "ZEM-Basic Install";

bool UserRetries(const std::string& text) {
  return MessageBox({}, text, kCaption, MB_RETRYCANCEL | MB_ICONHAND | MB_TASKMODAL) == IDRETRY;
}

std::optional<std::string> ReadAsking(const std::string& path) {
  do {
    if (auto contents = ReadWholeFile(path)) return std::move(*contents);
  } while (UserRetries("Kann Datei " + std::string(FileNameOf(path)) +
                       " nicht lesen!\nBitte die entsprechende Diskette einlegen."));
  return std::nullopt;
}

bool Write(const std::string& path, std::string_view contents) {
  if (Failed(ReplaceFile(path, contents))) return false;
  // An .EXE name in any letter case must also become executable. If that fails, the whole write
  // counts as failed, and CopyFileAsking offers to repeat it.
  return !AsciiUpper(path).ends_with(".EXE") || !Failed(MakeExecutable(path));
}

}  // namespace

std::optional<std::string> ProvideDirectory(std::string_view path) {
  const auto full = FullPathOf(path);
  // An empty path is refused even if a full path can be made of it. A directory that already
  // exists is taken as it is.
  if (!path.empty() && full && (DirectoryExists(*full) || !Failed(DosMakeDirectory(*full)))) {
    return *full;
  }
  MessageBox({}, "Kann Directory nicht anlegen", kCaption, MB_OK | MB_ICONHAND | MB_TASKMODAL);
  return std::nullopt;
}

void CopyFileAsking(const std::string& source, const std::string& destination) {
  const auto contents = ReadAsking(source);
  // A file that is already in its place is read but not written over itself.
  if (!contents || IsSameFile(source, destination)) return;
  while (!Write(destination, *contents)) {
    if (!UserRetries("Kann Datei " + destination + "\nnicht erzeugen!")) return;
  }
}

}  // namespace zem::setup
