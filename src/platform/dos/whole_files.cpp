// Reading, replacing, renaming and deleting a file.

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/base/ansi_text.h"
#include "platform/base/bytes.h"
#include "platform/dos/files.h"
#include "platform/dos/host_files.h"
#include "platform/dos/paths.h"

namespace zem {
namespace {

constexpr size_t kReadBytes = 65536;
// How many names WriteBeside tries before it gives up.
constexpr int kTemporaryNames = 100;

std::optional<struct stat> StatusOf(const std::string& hostPath) {
  struct stat status;
  // stat follows symbolic links, so a link that leads nowhere counts as missing.
  if (stat(hostPath.c_str(), &status) != 0) return std::nullopt;
  return status;
}

std::string FolderOf(const std::string& hostPath) {
  // Keeps the slash, so a name can be appended directly: "/home/a/B" gives "/home/a/". Without a
  // slash, npos + 1 wraps to 0 and the result is empty.
  return hostPath.substr(0, hostPath.rfind('/') + 1);
}

bool IsReadOnly(const struct stat& status) {
  // The owner's write bit stands for the DOS read-only attribute, whoever runs the process.
  return (status.st_mode & S_IWUSR) == 0;
}

// The host's rename silently replaces an existing file, so callers that must not overwrite have to
// look first.
DosError Rename(const std::string& from, const std::string& to) {
  if (dos::FailsForTest()) return DosError::AccessDenied;
  return dos::ErrorOfCall(std::rename(from.c_str(), to.c_str()));
}

// Closes the file even after a failure and reports the first error. An error in closing counts
// too, as the contents may not have arrived.
DosError WriteAndClose(FileHandle file, std::string_view contents) {
  DosError error = DosWrite(file, AsBytes(contents));
  if (!Failed(error)) error = DosCommit(file);
  const DosError closing = DosClose(file);
  return Failed(error) ? error : closing;
}

/// Returns the host path of the new file.
DosResult<std::string> WriteBeside(const std::string& hostPath, std::string_view contents) {
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    // The new file lies in the target's own folder so that the later rename stays within one file
    // system. The process number keeps two running copies apart, and CreateNew refuses a name left
    // over from before, which leads to the next attempt.
    const std::string temporary =
        FolderOf(hostPath) + ".zem" + std::to_string(getpid()) + '-' + std::to_string(attempt);
    const auto file = DosOpen(DosPathOf(temporary), FileAccess::Write, OpenAction::CreateNew);
    if (file.Error() == DosError::FileExists) continue;
    if (!file) return file.Error();
    // The new file takes over the old one's permissions, as it will replace it. The handle is
    // already open, so the change does not hinder the writing.
    if (const auto old = StatusOf(hostPath)) chmod(temporary.c_str(), old->st_mode & 0777);
    const DosError error = WriteAndClose(*file, contents);
    if (!Failed(error)) return temporary;
    unlink(temporary.c_str());
    return error;
  }
  return DosError::AccessDenied;
}

DosError MoveIntoPlace(const std::string& temporary, const std::string& target,
                       std::string_view backupPath) {
  if (backupPath.empty()) return Rename(temporary, target);
  const auto backup = HostPathOf(backupPath);
  if (!backup) return backup.Error();
  // From here until the next rename succeeds, no file has the target's name.
  if (const DosError error = Rename(target, *backup); Failed(error)) return error;
  const DosError error = Rename(temporary, target);
  // Puts the old file back. It calls std::rename directly, so that this step is neither counted
  // nor failed by the test switch.
  if (Failed(error)) std::rename(backup->c_str(), target.c_str());
  return error;
}

}  // namespace

bool FileExists(std::string_view path) {
  const auto hostPath = HostPathOf(path);
  const auto status = hostPath ? StatusOf(*hostPath) : std::nullopt;
  // Devices and pipes count as files here; only directories do not.
  return status && !S_ISDIR(status->st_mode);
}

bool IsSameFile(std::string_view path, std::string_view otherPath) {
  const auto first = StatusOf(HostPathOf(path).ValueOr(""));
  const auto second = StatusOf(HostPathOf(otherPath).ValueOr(""));
  // Device and inode together identify a file, so two names linked to one file are the same. Two
  // missing files are not.
  return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

DosError MakeExecutable(std::string_view path) {
  const std::string hostPath = HostPathOf(path).ValueOr("");
  const auto status = StatusOf(hostPath);
  if (!status) return DosError::FileNotFound;
  // Each bit for reading lies two above its bit for running.
  const mode_t readers = status->st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
  // 0644 has the read bits 0444, which shifted by two give 0111, and the result is 0755; 0600
  // becomes 0700.
  return dos::ErrorOfCall(chmod(hostPath.c_str(), (status->st_mode & ~S_IFMT) | readers >> 2));
}

DosError DosDelete(std::string_view path) {
  const auto hostPath = HostPathOf(path);
  if (!hostPath) return hostPath.Error();
  const auto status = StatusOf(*hostPath);
  // unlink asks for rights to the folder and not to the file, so a read-only file must be refused
  // here. The test switch comes first and thus counts refused deletions too.
  if (dos::FailsForTest() || (status && IsReadOnly(*status))) return DosError::AccessDenied;
  return dos::ErrorOfCall(unlink(hostPath->c_str()));
}

DosError DosRename(std::string_view oldPath, std::string_view newPath) {
  const auto from = HostPathOf(oldPath);
  auto to = HostPathOf(newPath);
  if (!from || !to) return from ? to.Error() : from.Error();
  if (!StatusOf(*from)) return DosError::FileNotFound;
  if (*from == dos::HostRoot()) return DosError::AccessDenied;
  const std::string_view newName = FileNameOf(newPath);
  // Names are found ignoring case, so a new name that differs only in case leads to the old file
  // and would be refused below as taken. Comparing the names keeps out an alias, which also leads
  // to the same file but is a different name.
  if (*to == *from && dos::FoldCase(newName) == dos::FoldCase(FileNameOf(DosPathOf(*from)))) {
    *to = FolderOf(*from) + AnsiToUtf8(newName);  // Only the case changes.
  }
  // Without this the rename would overwrite the file. A new name spelled exactly like the old one
  // is refused here as well.
  if (StatusOf(*to)) return DosError::AccessDenied;
  return Rename(*from, *to);
}

DosResult<std::string> ReadWholeFile(std::string_view path, size_t limit) {
  const auto file = DosOpen(path, FileAccess::Read);
  if (!file) return file.Error();
  std::string contents;
  std::vector<uint8_t> chunk(kReadBytes);
  DosError error = DosError::None;
  while (!Failed(error)) {
    const auto count = DosRead(*file, chunk);
    if (count && *count == 0) break;
    contents += AsText({chunk.data(), *count});
    // A file of exactly `limit` bytes passes. The check after each chunk stops an endless source
    // at most one chunk beyond the limit.
    error = contents.size() > limit ? DosError::OutOfMemory : count.Error();
  }
  DosClose(*file);
  if (Failed(error)) return error;
  return contents;
}

// The new contents are written and committed to a temporary file, which then takes the target's
// name; until then the old file is untouched.
DosError ReplaceFile(std::string_view path, std::string_view contents,
                     std::string_view backupPath) {
  auto target = HostPathOf(path);
  if (!target) return target.Error();
  const auto old = StatusOf(*target);
  // A rename would put an ordinary file in the place of a device, so a device is opened and
  // written to directly.
  if (old && !S_ISREG(old->st_mode)) {
    const auto device = DosOpen(path, FileAccess::Write);
    return device ? WriteAndClose(*device, contents) : device.Error();
  }
  // Renaming over a file needs no right to write to it, so its own protection must be checked
  // here.
  if (old && (IsReadOnly(*old) || access(target->c_str(), W_OK) != 0)) {
    return DosError::AccessDenied;
  }
  // A symbolic link stays, and what it leads to is replaced.
  if (char resolved[PATH_MAX]; realpath(target->c_str(), resolved) != nullptr) *target = resolved;

  const auto temporary = WriteBeside(*target, contents);
  if (!temporary) return temporary.Error();
  // Without an old file there is nothing to back up, and renaming it away would fail.
  const DosError error = MoveIntoPlace(*temporary, *target, old ? backupPath : "");
  if (Failed(error)) unlink(temporary->c_str());
  return error;
}

}  // namespace zem
