/*
 * Answers DOS requests about directories, attributes and disk space out of the host's file system.
 * A DOS path goes through HostPathOf to a host call, whose errno comes back as a DosError. Lookups
 * rest on the two Describe functions, of which the one for DOS paths calls the one for host paths.
 * ListDirectory uses ListOne for a plain name and ListMatches for a mask. The current directory is
 * the host process's own, so DosChangeDirectory also decides which disk DosDiskSpace measures.
 */
#include "platform/dos/directories.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>

#include "platform/base/ansi_text.h"
#include "platform/dos/host_files.h"
#include "platform/dos/paths.h"

namespace zem {
namespace {

// A cluster is 512 * 64 = 32768 bytes, so 65535 clusters make 2147450880 bytes, which still fits
// the 32 bits of FreeBytes.
constexpr uint16_t kBytesPerSector = 512;
constexpr uint16_t kSectorsPerCluster = 64;

uint8_t AttributesOf(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return kDirectoryAttribute;
  return kArchiveAttribute | ((status.st_mode & S_IWUSR) == 0 ? kReadOnlyAttribute : 0);
}

bool IsHidden(std::string_view name) {
  return name.starts_with('.') && name != "." && name != "..";
}

// Empty if stat fails, with errno left for the caller. As stat follows links, a link without a
// target fails too. A regular file over 2 GB reports 2147483647 bytes, and anything that is not a
// regular file reports 0.
std::optional<DirectoryEntry> Describe(const std::string& hostPath, std::string_view hostName) {
  struct stat status;
  if (stat(hostPath.c_str(), &status) != 0) return std::nullopt;
  const off_t size = S_ISREG(status.st_mode) ? std::min<off_t>(status.st_size, INT32_MAX) : 0;
  return DirectoryEntry{.name = dos::DosNameOf(hostName),
                        .shortName = dos::ShortNameOf(hostName),
                        .attributes = static_cast<uint8_t>(
                            AttributesOf(status) | (IsHidden(hostName) ? kHiddenAttribute : 0)),
                        .size = static_cast<uint32_t>(size),
                        .modified = dos::FromHostTime(status.st_mtime)};
}

DosResult<DirectoryEntry> Describe(std::string_view path) {
  const auto hostPath = HostPathOf(path);
  if (!hostPath) return hostPath.Error();
  auto entry = Describe(*hostPath, hostPath->substr(hostPath->rfind('/') + 1));
  if (!entry) return dos::FromHostError(errno);
  return *std::move(entry);
}

// Names that differ only in case are ordered by their exact bytes, "README" before "readme", so
// that the order does not depend on the host's.
std::vector<std::string> SortedNames(const std::string& hostDirectory) {
  std::vector<std::string> names = dos::HostNamesIn(hostDirectory);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    if (EqualsIgnoringCase(a, b)) return a < b;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<uint8_t>(AsciiUpper(x)) < static_cast<uint8_t>(AsciiUpper(y));
    });
  });
  const bool isRoot = hostDirectory == "/" || hostDirectory == dos::HostRoot();
  // Put in after sorting, because a name such as "-x" would sort before ".".
  if (!isRoot) names.insert(names.begin(), {".", ".."});
  return names;
}

DosResult<std::vector<DirectoryEntry>> ListMatches(std::string_view directory,
                                                   std::string_view mask, bool withHidden) {
  // The added dot turns an empty directory part, as in "*.TXT", into the current directory.
  const std::string path = std::string(directory) + '.';
  if (!DirectoryExists(path)) return DosError::PathNotFound;
  // HostPathOf has a value here, since DirectoryExists has just resolved the same path.
  const std::string hostDirectory = *HostPathOf(path);
  const std::string prefix = hostDirectory + '/';
  std::vector<DirectoryEntry> entries;
  for (const std::string& hostName : SortedNames(hostDirectory)) {
    if (IsHidden(hostName) && !withHidden) continue;
    // A file that is listed under its alias must be found by a pattern that fits the alias.
    if (!MatchesWildcards(mask, dos::DosNameOf(hostName)) &&
        !MatchesWildcards(mask, dos::ShortNameOf(hostName))) {
      continue;
    }
    // A file that was deleted since the names were read, or a link without a target, is left out
    // and does not fail the listing.
    if (auto entry = Describe(prefix + hostName, hostName)) {
      entries.push_back(*std::move(entry));
    }
  }
  return entries;
}

DosResult<std::vector<DirectoryEntry>> ListOne(std::string_view path) {
  const auto entry = Describe(path);
  if (entry) return std::vector{*entry};
  // Only a missing file counts as an empty listing; other errors reach the caller.
  if (entry.Error() == DosError::FileNotFound) return std::vector<DirectoryEntry>();
  return entry.Error();
}

}  // namespace

bool DirectoryExists(std::string_view path) {
  const auto entry = Describe(path);
  return entry && entry->IsDirectory();
}

DosError DosChangeDirectory(std::string_view path) {
  if (!DirectoryExists(path)) return DosError::PathNotFound;
  return dos::ErrorOfCall(chdir(HostPathOf(path)->c_str()));
}

DosError DosMakeDirectory(std::string_view path) {
  const auto hostPath = HostPathOf(path);
  if (!hostPath) return DosError::PathNotFound;
  if (dos::FailsForTest()) return DosError::AccessDenied;
  const DosError error = dos::ErrorOfCall(mkdir(hostPath->c_str(), 0777));
  // DOS reports a directory that already exists as access denied, not as code 80.
  return error == DosError::FileExists ? DosError::AccessDenied : error;
}

DosError DosRemoveDirectory(std::string_view path) {
  if (!DirectoryExists(path)) return DosError::PathNotFound;
  const std::string hostPath = *HostPathOf(path);
  // The host would let a process remove its own current directory, so this has to be refused here.
  if (DosPathOf(hostPath) == CurrentDirectory()) return DosError::CurrentDirectory;
  if (dos::FailsForTest()) return DosError::AccessDenied;
  return dos::ErrorOfCall(rmdir(hostPath.c_str()));
}

std::optional<DiskSpace> DosDiskSpace(int driveNumber) {
  struct statvfs disk;
  if (!IsValidDriveNumber(driveNumber) || statvfs(".", &disk) != 0) return std::nullopt;
  // With 4096-byte blocks, 100000 blocks are 409600000 / 32768 = 12500 clusters. Larger disks stop
  // at 65535 and do not wrap round.
  const auto clusters = [&](uint64_t blocks) {
    const uint64_t count = blocks * disk.f_frsize / (kBytesPerSector * kSectorsPerCluster);
    return static_cast<uint16_t>(std::min<uint64_t>(count, UINT16_MAX));
  };
  return DiskSpace{kSectorsPerCluster, kBytesPerSector, clusters(disk.f_bavail),
                   clusters(disk.f_blocks)};
}

DosResult<uint8_t> DosGetAttributes(std::string_view path) {
  const auto entry = Describe(path);
  if (!entry) return entry.Error();
  return entry->attributes;
}

DosError DosSetAttributes(std::string_view path, uint8_t attributes) {
  if ((attributes & (kVolumeAttribute | kDirectoryAttribute)) != 0) return DosError::AccessDenied;
  const auto hostPath = HostPathOf(path);
  if (!hostPath) return hostPath.Error();
  struct stat status;
  if (stat(hostPath->c_str(), &status) != 0) return dos::FromHostError(errno);
  // Success without a change: taking write permission from a host directory would prevent creating
  // files in it.
  if (S_ISDIR(status.st_mode)) return DosError::None;
  // Read-only takes the write bits of owner, group and others, but clearing it gives back only the
  // owner's: 0666 becomes 0444, then 0644.
  const mode_t mode = (attributes & kReadOnlyAttribute) != 0
                          ? status.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                          : status.st_mode | S_IWUSR;
  return dos::ErrorOfCall(chmod(hostPath->c_str(), mode));
}

DosResult<std::vector<DirectoryEntry>> ListDirectory(std::string_view pattern, uint8_t attributes) {
  pattern = pattern.substr(0, pattern.find('\0'));
  const std::string_view mask = FileNameOf(pattern);
  // The drive has no label.
  if (mask.empty() || attributes == kVolumeAttribute) return std::vector<DirectoryEntry>();
  // Hidden entries are held back only from masks; a plain name finds them whatever the attributes
  // say.
  auto entries = mask.find_first_of("*?") == std::string_view::npos
                     ? ListOne(pattern)
                     : ListMatches(pattern.substr(0, pattern.size() - mask.size()), mask,
                                   (attributes & kHiddenAttribute) != 0);
  if ((attributes & kDirectoryAttribute) == 0) {
    // After an error the value is an empty vector, so this erases nothing and the error is
    // returned.
    std::erase_if(*entries, [](const DirectoryEntry& entry) { return entry.IsDirectory(); });
  }
  return entries;
}

}  // namespace zem
