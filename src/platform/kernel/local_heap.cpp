#include "platform/kernel/local_heap.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/base/constants.h"
#include "platform/base/far_procedure.h"
#include "platform/base/system_selectors.h"

namespace zem {
namespace {

constexpr uint32_t kAlignment = 4;
constexpr uint32_t kHandleBytes = 4;

/// The first bytes of a data segment belong to the system, which also keeps 0 from being an
/// address.
constexpr uint32_t kInstanceDataBytes = 16;

constexpr uint32_t Aligned(uint32_t bytes) {
  return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

/// The bookkeeping is on the host, so that a program cannot spoil it.
class LocalHeap {
 public:
  struct Block {
    uint16_t address;  // 0 while it is discarded
    bool isMoveable;
    bool isDiscardable;
    uint8_t locks = 0;
  };

  FarAddress notify = 0;

  LocalHeap(Selector segment, uint32_t start, uint32_t end)
      : segment_(segment), start_(Aligned(start)), end_(end / kAlignment * kAlignment) {}

  Block* Find(LocalMemory handle) {
    const auto found = blocks_.find(handle);
    return found == blocks_.end() ? nullptr : &found->second;
  }

  uint16_t SizeOf(const Block& block) const {
    return block.address == 0 ? 0 : taken_.at(block.address);
  }

  LocalMemory HandleAt(uint16_t address) const {
    for (const auto& [handle, block] : blocks_) {
      if (address != 0 && block.address == address) return handle;
    }
    return 0;
  }

  LocalMemory Allocate(uint16_t flags, uint32_t bytes) {
    const bool isMoveable = (flags & LMEM_MOVEABLE) != 0;
    const LocalMemory handle = Take(isMoveable ? kHandleBytes : bytes, flags);
    if (handle == 0) return 0;
    blocks_[handle] = {isMoveable ? uint16_t{0} : handle, isMoveable,
                       isMoveable && (flags & LMEM_DISCARDABLE) != 0};
    if (!isMoveable || bytes == 0 || Move(handle, bytes, flags) != 0) return handle;
    Free(handle);
    return 0;
  }

  void Free(LocalMemory handle) {
    taken_.erase(blocks_.at(handle).address);
    taken_.erase(handle);
    blocks_.erase(handle);
  }

  void Discard(LocalMemory handle) {
    taken_.erase(blocks_.at(handle).address);
    Place(handle, 0);
  }

  bool ResizeInPlace(const Block& block, uint32_t bytes) {
    if (block.address == 0) return false;
    const auto next = taken_.upper_bound(block.address);
    if (block.address + bytes > (next == taken_.end() ? end_ : next->first)) return false;
    const uint16_t oldBytes = std::exchange(taken_.at(block.address), bytes);
    if (bytes > oldBytes) std::memset(At(block.address) + oldBytes, 0, bytes - oldBytes);
    return true;
  }

  /// To a larger place. Returns the handle, which is a new one for a fixed block.
  LocalMemory Move(LocalMemory handle, uint32_t bytes, uint16_t flags) {
    const uint16_t address = Take(bytes, flags);
    if (address == 0) return 0;
    const Block block = blocks_.at(handle);  // Taking may have compacted it to another place.
    std::memcpy(At(address), At(block.address), SizeOf(block));
    if (block.isMoveable) {
      taken_.erase(block.address);
      Place(handle, address);
      return handle;
    }
    Free(handle);
    blocks_[address] = {address, false, false};
    return address;
  }

  void Compact() {
    std::map<uint16_t, LocalMemory> unlocked;
    for (const auto& [handle, block] : blocks_) {
      if (block.isMoveable && block.locks == 0 && block.address != 0) {
        unlocked[block.address] = handle;
      }
    }
    for (const auto& [address, handle] : unlocked) {
      const uint16_t bytes = taken_.extract(address).mapped();
      const uint16_t lower = FirstGap(bytes);
      taken_[lower] = bytes;
      std::memmove(At(lower), At(address), bytes);
      Place(handle, lower);
    }
  }

  uint16_t LargestGap() const {
    uint32_t largest = 0;
    uint32_t gap = start_;
    for (const auto& [address, bytes] : taken_) {
      largest = std::max(largest, address - gap);
      gap = address + bytes;
    }
    return static_cast<uint16_t>(std::max(largest, end_ - gap));
  }

  uint16_t Shrink(uint32_t bytes) {
    Compact();
    const uint32_t used =
        taken_.empty() ? start_ : taken_.rbegin()->first + taken_.rbegin()->second;
    limit_ = std::max(limit_, end_);
    end_ = std::clamp(start_ + Aligned(bytes), used, end_);
    return static_cast<uint16_t>(end_ - start_);
  }

 private:
  uint8_t* At(uint16_t address) const { return FarBytes(MakeFar(segment_, address)); }

  void Place(LocalMemory handle, uint16_t address) {
    blocks_.at(handle).address = address;
    Store<uint16_t>(At(handle), address);
  }

  uint16_t FirstGap(uint32_t wanted) const {
    uint32_t gap = start_;
    for (const auto& [address, bytes] : taken_) {
      if (gap + wanted <= address) break;
      gap = address + bytes;
    }
    return gap + wanted <= end_ ? static_cast<uint16_t>(gap) : 0;
  }

  /// Takes back what Shrink gave up. A heap at the end of its segment makes the segment longer.
  void Grow(uint32_t bytes) {
    end_ = std::max(end_, limit_);
    if (FirstGap(bytes) != 0) return;
    const uint32_t size = BytesLeftInBlock(MakeFar(segment_));
    const uint32_t wanted = std::min(end_ + bytes, kSegmentBytes);
    if (size - end_ < kAlignment && wanted > size && ResizeBlock(segment_, wanted) != 0) {
      end_ = wanted;
    }
  }

  uint16_t Take(uint32_t bytes, uint16_t flags) {
    if (bytes == 0) return 0;
    if (FirstGap(bytes) == 0 && (flags & LMEM_NOCOMPACT) == 0) Compact();
    if (FirstGap(bytes) == 0) Grow(bytes);
    const uint16_t address = FirstGap(bytes);
    if (address == 0) return 0;
    taken_[address] = static_cast<uint16_t>(bytes);
    std::memset(At(address), 0, bytes);
    return address;
  }

  Selector segment_;
  uint32_t start_;
  /// The furthest that the heap reached before it was shrunk.
  uint32_t limit_ = 0;
  uint32_t end_;
  std::map<uint16_t, uint16_t> taken_;  // the sizes of blocks and of handles, by address
  std::map<LocalMemory, Block> blocks_;
};

std::map<Selector, LocalHeap> gHeaps;
Selector gDataSegment = kApplicationDataSelector;

LocalHeap* HeapOf(Selector segment) {
  const auto found = gHeaps.find(segment);
  return found == gHeaps.end() ? nullptr : &found->second;
}

LocalHeap* CurrentHeap() {
  return HeapOf(CurrentDataSegment());
}

LocalHeap::Block* FindLocal(LocalMemory memory) {
  LocalHeap* heap = CurrentHeap();
  return heap == nullptr ? nullptr : heap->Find(memory);
}

}  // namespace

Selector CurrentDataSegment() {
  if (CreateFixedBlockOnce(kApplicationDataSelector, kSegmentBytes)) {
    LocalInit(kApplicationDataSelector, kInstanceDataBytes, UINT16_MAX);
  }
  return gDataSegment;
}

DataSegmentScope::DataSegmentScope(Selector segment)
    : outer_(std::exchange(gDataSegment, segment)) {}

DataSegmentScope::~DataSegmentScope() {
  gDataSegment = outer_;
}

bool LocalInit(Selector segment, uint16_t start, uint16_t end) {
  if (segment == 0) segment = CurrentDataSegment();
  const uint32_t size = std::min(BytesLeftInBlock(MakeFar(segment)), kSegmentBytes);
  if (end > size) return false;
  const uint32_t first = std::max(start != 0 ? start : size - end, kInstanceDataBytes);
  const uint32_t last = start != 0 ? std::min(end + 1u, size) : size;
  if (Aligned(first) + kAlignment > last) return false;
  gHeaps.insert_or_assign(segment, LocalHeap(segment, first, last));
  return true;
}

void ForgetLocalHeap(Selector segment) {
  gHeaps.erase(segment);
}

LocalMemory LocalAlloc(uint16_t flags, uint16_t bytes) {
  LocalHeap* heap = CurrentHeap();
  if (heap == nullptr) return 0;
  const LocalMemory memory = heap->Allocate(flags, Aligned(bytes));
  if (memory != 0 || heap->notify == 0) return memory;
  // The procedure answers whether it has made room. It may even have freed the heap.
  const uint16_t arguments[] = {LNOTIFY_OUTOFMEM, 0, bytes};
  if (LowWord(CallFarProcedure(heap->notify, arguments)) == 0) return 0;
  return CurrentHeap() == nullptr ? 0 : CurrentHeap()->Allocate(flags, Aligned(bytes));
}

LocalMemory LocalReAlloc(LocalMemory memory, uint16_t bytes, uint16_t flags) {
  LocalHeap::Block* block = FindLocal(memory);
  if (block == nullptr) return 0;
  if (flags & LMEM_MODIFY) {
    block->isDiscardable = block->isMoveable && (flags & LMEM_DISCARDABLE) != 0;
    return memory;
  }
  const bool isFree = block->isMoveable && block->locks == 0;
  const bool mayMove = (flags & LMEM_MOVEABLE) != 0;
  if (bytes == 0) {
    if (!isFree || !mayMove) return 0;
    CurrentHeap()->Discard(memory);
    return memory;
  }
  if (CurrentHeap()->ResizeInPlace(*block, Aligned(bytes))) return memory;
  return isFree || mayMove ? CurrentHeap()->Move(memory, Aligned(bytes), flags) : 0;
}

LocalMemory LocalFree(LocalMemory memory) {
  if (FindLocal(memory) == nullptr) return memory;
  CurrentHeap()->Free(memory);
  return 0;
}

uint16_t LocalLock(LocalMemory memory) {
  LocalHeap::Block* block = FindLocal(memory);
  if (block == nullptr || block->address == 0) return 0;
  if (block->isMoveable && block->locks < LMEM_LOCKCOUNT) ++block->locks;
  return block->address;
}

bool LocalUnlock(LocalMemory memory) {
  LocalHeap::Block* block = FindLocal(memory);
  return block != nullptr && block->locks != 0 && --block->locks != 0;
}

uint16_t LocalSize(LocalMemory memory) {
  const LocalHeap::Block* block = FindLocal(memory);
  return block == nullptr ? 0 : CurrentHeap()->SizeOf(*block);
}

uint16_t LocalFlags(LocalMemory memory) {
  const LocalHeap::Block* block = FindLocal(memory);
  if (block == nullptr) return 0;
  return block->locks | (block->isDiscardable ? LMEM_DISCARDABLE : 0) |
         (block->address == 0 ? LMEM_DISCARDED : 0);
}

LocalMemory LocalHandle(uint16_t address) {
  return CurrentHeap() == nullptr ? 0 : CurrentHeap()->HandleAt(address);
}

std::span<uint8_t> LocalBytes(LocalMemory memory) {
  const LocalHeap::Block* block = FindLocal(memory);
  if (block == nullptr) return {};
  return {FarBytes(MakeFar(gDataSegment, block->address)), LocalSize(memory)};
}

uint16_t LocalCompact(uint16_t wantedBytes) {
  LocalHeap* heap = CurrentHeap();
  if (heap == nullptr) return 0;
  if (heap->LargestGap() < wantedBytes) heap->Compact();
  return heap->LargestGap();
}

uint16_t LocalShrink(Selector segment, uint16_t bytes) {
  LocalHeap* heap = segment == 0 ? CurrentHeap() : HeapOf(segment);
  return heap == nullptr ? 0 : heap->Shrink(bytes);
}

FarAddress LocalNotify(FarAddress procedure) {
  return CurrentHeap() == nullptr ? 0 : std::exchange(CurrentHeap()->notify, procedure);
}

}  // namespace zem
