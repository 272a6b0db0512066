/*
 * Builds the lines of a directory listing: matching files first, then directories in brackets,
 * then the current drive, as far as the bits in kinds ask for them.
 */
#include "platform/user/controls/directory_entries.h"

#include "platform/dos/directories.h"
#include "platform/dos/file_search.h"
#include "platform/dos/paths.h"
#include "platform/user/dialogs/directory_list.h"

namespace zem::user {
namespace {

std::vector<DirectoryEntry> Matching(std::string_view pattern, uint16_t kinds) {
  auto entries =
      ListDirectory(pattern, static_cast<uint8_t>(kinds & (kListHidden | kListDirectories)));
  // A search that fails counts as one without matches.
  return entries ? std::move(*entries) : std::vector<DirectoryEntry>();
}

}  // namespace

std::vector<std::string> DirectoryEntries(std::string_view pattern, uint16_t kinds) {
  std::vector<std::string> lines;
  for (const DirectoryEntry& entry : Matching(pattern, kinds & ~kListDirectories)) {
    // With kListExclusive, a file needs at least one attribute that is also set in kinds.
    if (!(kinds & kListExclusive) || (entry.attributes & kinds)) lines.push_back(entry.name);
  }
  if (kinds & kListDirectories) {
    // Directories are the way to other files, so the pattern does not apply to them.
    const std::string directory(pattern.substr(0, pattern.size() - FileNameOf(pattern).size()));
    for (const DirectoryEntry& entry : Matching(directory + "*.*", kinds)) {
      // The parent directory stays in and becomes "[..]".
      if (entry.IsDirectory() && entry.name != ".") lines.push_back('[' + entry.name + ']');
    }
  }
  // Drive 2 gives 'a' + 2, hence "[-c-]".
  if (kinds & kListDrives) lines.push_back(std::string("[-") + char('a' + kCurrentDrive) + "-]");
  return lines;
}

}  // namespace zem::user
