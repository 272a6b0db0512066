#include "platform/kernel/file_functions.h"

#include <cstdio>

#include "platform/base/constants.h"
#include "platform/dos/directories.h"
#include "platform/dos/files.h"
#include "platform/dos/paths.h"
#include "platform/dos/programs.h"
#include "platform/kernel/module_table.h"

namespace zem {
namespace {

constexpr int kFailure = -1;
constexpr uint32_t kTemporaryNameBytes = 144;

FileAccess AccessOf(int mode) {
  if (mode & OF_READWRITE) return FileAccess::ReadWrite;
  return mode & OF_WRITE ? FileAccess::Write : FileAccess::Read;
}

DosError NoteTime(FileHandle file, OpenedFile& opened, bool mustBeUnchanged) {
  const auto time = DosGetFileTime(file);
  const bool isUnchanged = opened.date == time->PackedDate() && opened.time == time->PackedTime();
  if (mustBeUnchanged && !isUnchanged) return DosError::FileNotFound;
  opened.date = time->PackedDate();
  opened.time = time->PackedTime();
  return time.Error();
}

DosResult<int> OpenAsDescribed(std::string name, OpenedFile& opened, uint16_t style) {
  const bool searches = (style & (OF_CREATE | OF_PARSE | OF_REOPEN)) == 0;
  if (searches) name = kernel::SearchFile(name).value_or(name);
  const auto path = FullPathWithin(name, sizeof opened.path - 1);
  if (!path) return path.Error();
  opened.path[path->copy(opened.path, path->size())] = '\0';
  if (style & OF_PARSE) return 0;
  if (style & OF_DELETE) {
    const DosError error = DosDelete(*path);
    return Failed(error) ? DosResult<int>(error) : 1;
  }
  const auto file = style & OF_CREATE
                        ? DosOpen(*path, FileAccess::ReadWrite, OpenAction::CreateOrTruncate)
                        : DosOpen(*path, AccessOf(style));
  if (!file) return file;
  const DosError error = NoteTime(*file, opened, (style & OF_VERIFY) && (style & OF_REOPEN));
  if (Failed(error) || (style & OF_EXIST)) DosClose(*file);
  return Failed(error) ? error : file;
}

std::string TemporaryDirectory() {
  for (const auto& path : {DosGetEnvironment("TEMP"), DosGetEnvironment("TMPDIR")}) {
    if (path && DirectoryExists(*path)) return *path;
  }
  return DirectoryExists("/tmp") ? "/tmp" : WindowsDirectory();
}

uint16_t CopyPath(const std::string& path, FarAddress buffer, uint16_t size) {
  const uint32_t room = std::min<uint32_t>(size, BytesLeftInBlock(buffer));
  // The length that it needs tells the caller to try a larger buffer, which does not help where
  // the block ends first: that is a plain failure.
  if (path.size() >= room) return room < size ? 0 : LowWord(path.size() + 1);
  return LowWord(CheckedWriteText(buffer, room, path));
}

}  // namespace

std::optional<std::string> kernel::SearchFile(std::string_view name) {
  if (FileExists(name)) return *FullPathOf(name);
  if (name.empty() || FileNameOf(name) != name) return std::nullopt;
  const std::string application = ApplicationPath();
  std::vector<std::string> directories = SearchPath();
  directories.insert(directories.begin(),
                     {WindowsDirectory(),
                      application.substr(0, application.size() - FileNameOf(application).size())});
  for (const std::string& directory : directories) {
    const std::string path = JoinPath(directory, name);
    if (FileExists(path)) return *FullPathOf(path);
  }
  return std::nullopt;
}

int OpenFile(std::string_view name, OpenedFile& opened, uint16_t style) {
  if (style & OF_REOPEN) name = {opened.path, strnlen(opened.path, sizeof opened.path)};
  const DosResult<int> result = OpenAsDescribed(std::string(name), opened, style);
  opened.bytes = sizeof opened;
  opened.onFixedDisk = 1;
  opened.errorCode = LowWord(DosCodeOf(result.Error()));
  return result.ValueOr(kFailure);
}

int _lopen(std::string_view path, int mode) {
  return DosOpen(path, AccessOf(mode)).ValueOr(kFailure);
}

int _lcreat(std::string_view path, int attributes) {
  const auto file = DosOpen(path, FileAccess::ReadWrite, OpenAction::CreateOrTruncate);
  if (file && (attributes & kReadOnlyAttribute)) DosSetAttributes(path, kReadOnlyAttribute);
  return file.ValueOr(kFailure);
}

int _lclose(int file) {
  return Failed(DosClose(file)) ? kFailure : 0;
}

int32_t _llseek(int file, int32_t offset, int origin) {
  if (origin < 0 || origin > static_cast<int>(SeekOrigin::End)) return kFailure;
  return static_cast<int32_t>(
      DosSeek(file, offset, static_cast<SeekOrigin>(origin)).ValueOr(kFailure));
}

uint16_t _lread(int file, std::span<uint8_t> buffer) {
  return LowWord(DosRead(file, buffer).ValueOr(kFailure));
}

uint16_t _lwrite(int file, std::span<const uint8_t> bytes) {
  const DosError error = bytes.empty() ? DosTruncate(file) : DosWrite(file, bytes);
  return LowWord(Failed(error) ? kFailure : bytes.size());
}

uint16_t SetHandleCount(uint16_t) {
  return kMaxFileHandles;
}

uint16_t GetDriveType(int drive) {
  return drive == kCurrentDrive ? DRIVE_FIXED : 0;
}

uint8_t GetTempDrive(uint8_t) {
  return 'A' + kCurrentDrive;
}

int GetTempFileName(uint8_t drive, std::string_view prefix, uint16_t unique, FarAddress buffer) {
  constexpr int kAttempts = 1000;
  const std::string directory = drive & TF_FORCEDRIVE ? "." : TemporaryDirectory();
  const std::string stem = '~' + std::string(FileNameOf(prefix).substr(0, 3));
  const uint32_t room = std::min(kTemporaryNameBytes, BytesLeftInBlock(buffer));
  uint16_t number = unique != 0 ? unique : DosNow().PackedTime();
  for (int attempt = 0; attempt < kAttempts && room != 0; ++attempt, ++number) {
    if (number == 0) continue;
    char ending[sizeof "FFFF.TMP"];
    std::snprintf(ending, sizeof ending, "%04X.TMP", number);
    const auto path = FullPathWithin(JoinPath(directory, stem + ending), room - 1);
    if (!path) return 0;
    if (unique == 0) {
      const auto file = DosOpen(*path, FileAccess::Write, OpenAction::CreateNew);
      if (file.Error() == DosError::FileExists) continue;
      if (!file) return 0;
      DosClose(*file);
    }
    CheckedWriteText(buffer, room, *path);
    return number;
  }
  return 0;
}

uint16_t GetWindowsDirectory(FarAddress buffer, uint16_t size) {
  return CopyPath(WindowsDirectory(), buffer, size);
}

uint16_t GetSystemDirectory(FarAddress buffer, uint16_t size) {
  return GetWindowsDirectory(buffer, size);
}

}  // namespace zem
