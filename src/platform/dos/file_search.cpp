/*
 * Runs DOS file searches whose state is split in two: the matches are listed once and kept here,
 * while the program's transfer area holds the search number and the index of the next entry.
 * DosFindFirst makes the list and DosFindNext looks it up again by that number; both hand over an
 * entry through Report. Setting another transfer area between calls therefore switches to the
 * search recorded there.
 */
#include "platform/dos/file_search.h"

#include <algorithm>
#include <list>

#include "platform/dos/directories.h"
#include "platform/dos/programs.h"

namespace zem {
namespace {

constexpr uint16_t kDefaultTransferOffset = 0x80;

/// DOS never learns that a search was abandoned, so the one that was used longest ago is dropped.
constexpr size_t kMaxSearches = 256;

struct Search {
  uint32_t number;
  std::vector<DirectoryEntry> entries;
};

std::list<Search> gSearches;  // The most recently used comes first.
// Counted up before use, so the first search is number 1.
uint32_t gLastSearchNumber = 0;
std::optional<FarAddress> gTransferArea;

DosError Report(std::list<Search>::iterator search, uint32_t index) {
  // The index comes from the program's memory and may hold anything.
  if (index >= search->entries.size()) return DosError::NoMoreFiles;
  const DirectoryEntry& entry = search->entries[index];
  FoundFile found{.search = search->number,
                  .nextIndex = index + 1,
                  .attributes = entry.attributes,
                  .time = entry.modified.PackedTime(),
                  .date = entry.modified.PackedDate(),
                  .size = entry.size};
  // Copies at most 12 characters; the rest of the field was zeroed above, so the name ends in a
  // NUL.
  entry.shortName.copy(found.name, sizeof found.name - 1);
  // The last entry ends the search at once, so a finished one takes no room. Both branches come
  // after the entry has been copied, since erasing destroys it.
  if (index + 1 == search->entries.size()) {
    gSearches.erase(search);
  } else {
    gSearches.splice(gSearches.begin(), gSearches, search);
  }
  return CheckedWrite(DiskTransferArea(), found) ? DosError::None : DosError::InvalidArgument;
}

}  // namespace

FarAddress DiskTransferArea() {
  return gTransferArea.value_or(MakeFar(ProgramSegmentPrefix(), kDefaultTransferOffset));
}

void SetDiskTransferArea(FarAddress address) {
  gTransferArea = address;
}

void ResetDiskTransferArea() {
  gTransferArea.reset();
}

// The numbering goes on, so a number left in old memory does not match a later search.
void ResetFileSearches() {
  ResetDiskTransferArea();
  gSearches.clear();
}

DosError DosFindFirst(std::string_view pattern, uint8_t attributes) {
  auto entries = ListDirectory(pattern, attributes);
  if (!entries || entries->empty()) {
    // No search has the number 0 at this point, so a following DosFindNext gives NoMoreFiles.
    CheckedWrite<uint32_t>(DiskTransferArea(), 0);  // The previous search must not go on.
    return entries ? DosError::NoMoreFiles : entries.Error();
  }
  if (gSearches.size() == kMaxSearches) gSearches.pop_back();
  gSearches.push_front({++gLastSearchNumber, std::move(*entries)});
  return Report(gSearches.begin(), 0);
}

DosError DosFindNext() {
  const auto last = CheckedRead<FoundFile>(DiskTransferArea());
  if (!last) return DosError::InvalidArgument;
  const auto search = std::find_if(gSearches.begin(), gSearches.end(),
                                   [&](const Search& each) { return each.number == last->search; });
  return search == gSearches.end() ? DosError::NoMoreFiles : Report(search, last->nextIndex);
}

}  // namespace zem
