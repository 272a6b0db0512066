#pragma once

// Local heaps: small blocks inside a data segment, under near addresses. A fixed block's handle is
// its address; a moveable one's is the address of a word that holds its address.

#include <span>

#include "platform/base/far_memory.h"

namespace zem {

using LocalMemory = uint16_t;

/// The segment that the functions below work on: the application's, unless machine code with
/// another DS is calling.
Selector CurrentDataSegment();

class DataSegmentScope {
 public:
  explicit DataSegmentScope(Selector segment);
  DataSegmentScope(const DataSegmentScope&) = delete;
  DataSegmentScope& operator=(const DataSegmentScope&) = delete;
  ~DataSegmentScope();

 private:
  Selector outer_;
};

/// Makes a heap of the bytes from `start` to `end`; for a start of 0, of the segment's last `end`
/// bytes. The segment 0 is the current one.
bool LocalInit(Selector segment, uint16_t start, uint16_t end);

/// For when the segment is freed.
void ForgetLocalHeap(Selector segment);

LocalMemory LocalAlloc(uint16_t flags, uint16_t bytes);
LocalMemory LocalReAlloc(LocalMemory memory, uint16_t bytes, uint16_t flags);

/// Returns 0, or the handle on failure.
LocalMemory LocalFree(LocalMemory memory);

uint16_t LocalLock(LocalMemory memory);

/// True if the block is still locked.
bool LocalUnlock(LocalMemory memory);

uint16_t LocalSize(LocalMemory memory);
uint16_t LocalFlags(LocalMemory memory);
LocalMemory LocalHandle(uint16_t address);

/// The block's bytes, good until the next call that allocates; none for a bad handle.
std::span<uint8_t> LocalBytes(LocalMemory memory);

/// Returns the size of the largest free block, after moving blocks together if it was too small.
uint16_t LocalCompact(uint16_t wantedBytes);

/// Gives up the free end of the heap, down to the given size. Returns the size that is left.
uint16_t LocalShrink(Selector segment, uint16_t bytes);

/// Sets the procedure that is told LNOTIFY_OUTOFMEM, and returns the previous one.
FarAddress LocalNotify(FarAddress procedure);

}  // namespace zem
