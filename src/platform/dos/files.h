#pragma once

// Files by DOS handle, and files as a whole.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/clock.h"
#include "platform/dos/dos_error.h"

namespace zem {

/// 0 to 4 are the standard devices; files get the numbers from 5 on.
using FileHandle = int;
inline constexpr int kMaxFileHandles = 255;

enum class FileAccess : uint8_t { Read, Write, ReadWrite };

enum class OpenAction : uint8_t {
  OpenExisting,
  OpenOrCreate,
  CreateOrTruncate,
  CreateNew,
  Append,  // Opens or creates; every write goes to the end.
};

enum class SeekOrigin : uint8_t { Start, Current, End };

DosResult<FileHandle> DosOpen(std::string_view path, FileAccess access,
                              OpenAction action = OpenAction::OpenExisting);
DosError DosClose(FileHandle file);
DosResult<FileHandle> DosDuplicate(FileHandle file);

/// Gives fewer bytes than asked for only at the end of the file, or from a device.
DosResult<uint32_t> DosRead(FileHandle file, std::span<uint8_t> buffer);

/// Writes all the bytes, or fails.
DosError DosWrite(FileHandle file, std::span<const uint8_t> bytes);

/// Returns the new position.
DosResult<int64_t> DosSeek(FileHandle file, int64_t offset, SeekOrigin origin);

/// Makes the current position the end of the file.
DosError DosTruncate(FileHandle file);

/// Returns when what was written is on the disk.
DosError DosCommit(FileHandle file);

bool IsDeviceHandle(FileHandle file);
DosResult<DateTime> DosGetFileTime(FileHandle file);
DosError DosSetFileTime(FileHandle file, const DateTime& time);

/// False for a directory.
bool FileExists(std::string_view path);

/// True if both paths lead to one existing file, by whatever links.
bool IsSameFile(std::string_view path, std::string_view otherPath);

/// Lets whoever may read the file run it too.
DosError MakeExecutable(std::string_view path);

DosError DosDelete(std::string_view path);

/// Never replaces a file: AccessDenied if the new name is taken.
DosError DosRename(std::string_view oldPath, std::string_view newPath);

inline constexpr size_t kMaxWholeFileBytes = size_t{256} << 20;

/// OutOfMemory if the file is longer than the limit.
DosResult<std::string> ReadWholeFile(std::string_view path, size_t limit = kMaxWholeFileBytes);

/// Writes the contents beside the file, flushes them and renames them into its place, so that a
/// failure leaves the previous file as it was. If a backup path is given, the previous file goes
/// there, replacing an older backup. A device is simply written to.
[[nodiscard]] DosError ReplaceFile(std::string_view path, std::string_view contents,
                                   std::string_view backupPath = {});

}  // namespace zem
