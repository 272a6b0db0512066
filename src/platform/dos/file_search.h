#pragma once

// Find-first and find-next, which report through the disk transfer area.

#include <string_view>

#include "platform/base/far_memory.h"
#include "platform/dos/dos_error.h"

namespace zem {

#pragma pack(push, 1)
/// What a search leaves in the transfer area. A copy of it can carry the search on.
struct FoundFile {
  uint32_t search;
  uint32_t nextIndex;
  uint8_t reserved[13];
  uint8_t attributes;
  uint16_t time;
  uint16_t date;
  uint32_t size;
  char name[13];
};
#pragma pack(pop)
static_assert(sizeof(FoundFile) == 43);

/// At first, the second half of the program segment prefix.
FarAddress DiskTransferArea();
void SetDiskTransferArea(FarAddress address);
void ResetDiskTransferArea();

/// Back to the first transfer area, for when the program's own is about to go away.
void ResetFileSearches();

/// NoMoreFiles if nothing matches.
DosError DosFindFirst(std::string_view pattern, uint8_t attributes);
DosError DosFindNext();

}  // namespace zem
