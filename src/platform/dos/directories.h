#pragma once

// Drives, directories and what they hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/clock.h"
#include "platform/dos/dos_error.h"

namespace zem {

/// Counting from A: as 0. It is the only drive, so selecting a drive changes nothing.
inline constexpr int kCurrentDrive = 2;

/// For the services that count from A: as 1 and take 0 for the current drive.
constexpr bool IsValidDriveNumber(int number) {
  return number == 0 || number == kCurrentDrive + 1;
}

/// As in "C:\home\anna".
std::string CurrentDirectory();

DosError DosChangeDirectory(std::string_view path);
DosError DosMakeDirectory(std::string_view path);
DosError DosRemoveDirectory(std::string_view path);
bool DirectoryExists(std::string_view path);

/// The disk of the current directory, as far as 16-bit numbers reach: just under 2 GB.
struct DiskSpace {
  uint16_t sectorsPerCluster;
  uint16_t bytesPerSector;
  uint16_t freeClusters;
  uint16_t totalClusters;

  uint32_t FreeBytes() const { return uint32_t{sectorsPerCluster} * bytesPerSector * freeClusters; }
};

std::optional<DiskSpace> DosDiskSpace(int driveNumber);

inline constexpr uint8_t kReadOnlyAttribute = 0x01;
inline constexpr uint8_t kHiddenAttribute = 0x02;
inline constexpr uint8_t kVolumeAttribute = 0x08;
inline constexpr uint8_t kDirectoryAttribute = 0x10;
inline constexpr uint8_t kArchiveAttribute = 0x20;

DosResult<uint8_t> DosGetAttributes(std::string_view path);

/// The host keeps only the read-only attribute.
DosError DosSetAttributes(std::string_view path, uint8_t attributes);

struct DirectoryEntry {
  std::string name;
  std::string shortName;  // The name if it has at most 12 characters and no blank, or its alias.
  uint8_t attributes = 0;
  uint32_t size = 0;
  DateTime modified;

  bool IsDirectory() const { return (attributes & kDirectoryAttribute) != 0; }
};

/// The files that match a path with * and ? in its last name, sorted by name. The attributes admit
/// directories (with "." and "..") and hidden entries too; a name that begins with a dot is hidden
/// from wildcards. Finding nothing is no error.
DosResult<std::vector<DirectoryEntry>> ListDirectory(std::string_view pattern, uint8_t attributes);

/// Ignores case. As in DOS, "*.*" matches every name, and "*." and "*" those without a dot.
bool MatchesWildcards(std::string_view pattern, std::string_view name);

}  // namespace zem
