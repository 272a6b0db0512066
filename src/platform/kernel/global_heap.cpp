#include "platform/kernel/global_heap.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/constants.h"
#include "platform/base/system_selectors.h"
#include "platform/kernel/local_heap.h"

namespace zem {
namespace {

constexpr Selector kCurrentSegment = 0xFFFF;

/// The handle of a moveable block is the selector that it started with. When its bytes go
/// elsewhere, an empty block stays there, so that no other block can get the same handle.
struct Moveable {
  Selector bytes;  // 0 while it is discarded
  bool isDiscardable;
  uint8_t locks = 0;
};

std::map<MemoryHandle, Moveable> gMoveables;
std::map<Selector, MemoryHandle> gHandlesOfMoved;
std::map<MemoryHandle, uint16_t> gPageLocks;

/// Given out by AllocSelector or AllocDStoCSAlias.
std::multiset<Selector> gAliases;
std::set<Selector> gBareSelectors;

struct Block {
  MemoryHandle handle;
  Selector selector;
  Moveable* moveable;
  bool isClients;

  FarAddress Address() const { return MakeFar(selector); }
  uint32_t Size() const { return BytesLeftInBlock(Address()); }
  bool IsLocked() const { return moveable != nullptr && moveable->locks != 0; }
};

std::optional<Block> Find(MemoryHandle memory) {
  if (memory.value == kCurrentSegment || memory.value == kApplicationDataSelector) {
    const Selector current = CurrentDataSegment();  // This makes the application's, too.
    if (memory.value == kCurrentSegment) memory.value = current;
  }
  const auto info = FindBlock(memory.value);
  if (!info) return std::nullopt;
  const auto moved = gHandlesOfMoved.find(info->selector);
  const MemoryHandle handle =
      moved != gHandlesOfMoved.end() ? moved->second : MemoryHandle(info->selector);
  const auto found = gMoveables.find(handle);
  if (found != gMoveables.end()) return Block{handle, found->second.bytes, &found->second, true};
  return Block{handle, info->selector, nullptr, info->owner == BlockOwner::Client};
}

void ReleaseBytes(const Block& block) {
  ForgetLocalHeap(block.selector);
  if (block.selector == block.handle.value) {
    ResizeBlock(block.selector, 0);
  } else {
    gHandlesOfMoved.erase(block.selector);
    FreeBlock(block.selector);
  }
  if (block.moveable != nullptr) block.moveable->bytes = 0;
}

bool FitsInPlace(const Block& block, uint32_t bytes) {
  const auto lastSegment = [](uint32_t size) { return (std::max(size, 1u) - 1) / kSegmentBytes; };
  return block.selector != 0 && lastSegment(bytes) <= lastSegment(block.Size());
}

MemoryHandle Move(const Block& block, uint32_t bytes) {
  const Selector moved = AllocBlock(bytes, BlockOwner::Client);
  if (moved == 0) return {};
  std::memcpy(FarBytes(MakeFar(moved)), FarBytes(block.Address()), block.Size());
  ReleaseBytes(block);
  block.moveable->bytes = moved;
  gHandlesOfMoved[moved] = block.handle;
  return block.handle;
}

MemoryHandle Modify(const Block& block, uint16_t flags) {
  const bool isDiscardable = (flags & GMEM_DISCARDABLE) != 0;
  if (block.moveable != nullptr) {
    block.moveable->isDiscardable = isDiscardable;
  } else if (flags & GMEM_MOVEABLE) {
    gMoveables[block.handle] = {block.selector, isDiscardable};
  }
  return block.handle;
}

}  // namespace

MemoryHandle GlobalAlloc(uint16_t flags, uint32_t bytes) {
  const bool isMoveable = (flags & GMEM_MOVEABLE) != 0;
  if (bytes == 0 && !isMoveable) return {};
  const Selector selector = AllocBlock(bytes, BlockOwner::Client);
  const MemoryHandle handle(selector);
  if (handle && isMoveable) {
    gMoveables[handle] = {bytes == 0 ? Selector{0} : selector, (flags & GMEM_DISCARDABLE) != 0};
  }
  return handle;
}

MemoryHandle GlobalReAlloc(MemoryHandle memory, uint32_t bytes, uint16_t flags) {
  const auto block = Find(memory);
  if (!block || !block->isClients) return {};
  if (flags & GMEM_MODIFY) return Modify(*block, flags);
  const bool mayMove = (flags & GMEM_MOVEABLE) != 0;
  if (bytes == 0) {
    if (!mayMove || block->moveable == nullptr || block->IsLocked()) return {};
    ReleaseBytes(*block);
    return block->handle;
  }
  if (FitsInPlace(*block, bytes)) {
    return ResizeBlock(block->selector, bytes) != 0 ? block->handle : MemoryHandle();
  }
  if (block->moveable != nullptr) {
    return mayMove || !block->IsLocked() ? Move(*block, bytes) : MemoryHandle();
  }
  const MemoryHandle moved(mayMove ? ResizeBlock(block->selector, bytes) : 0);
  if (moved) ForgetLocalHeap(block->selector);
  return moved;
}

MemoryHandle GlobalFree(MemoryHandle memory) {
  const auto block = Find(memory);
  if (!block || !block->isClients) return memory;
  ReleaseBytes(*block);
  gMoveables.erase(block->handle);
  gPageLocks.erase(block->handle);
  FreeBlock(block->handle.value);
  return {};
}

FarAddress GlobalLock(MemoryHandle memory) {
  const auto block = Find(memory);
  if (!block || block->selector == 0) return 0;
  if (block->moveable != nullptr && block->moveable->locks < GMEM_LOCKCOUNT) {
    ++block->moveable->locks;
  }
  return block->Address();
}

bool GlobalUnlock(MemoryHandle memory) {
  const auto block = Find(memory);
  return block && block->IsLocked() && --block->moveable->locks != 0;
}

uint32_t GlobalSize(MemoryHandle memory) {
  const auto block = Find(memory);
  return block ? block->Size() : 0;
}

uint16_t GlobalFlags(MemoryHandle memory) {
  const auto block = Find(memory);
  if (!block || block->moveable == nullptr) return 0;
  return block->moveable->locks | (block->moveable->isDiscardable ? GMEM_DISCARDABLE : 0) |
         (block->selector == 0 ? GMEM_DISCARDED : 0);
}

uint32_t GlobalHandle(Selector selector) {
  const auto block = Find(MemoryHandle(selector));
  return block ? MakeLong(block->handle.value, block->selector) : 0;
}

std::span<uint8_t> GlobalBytes(MemoryHandle memory) {
  const auto block = Find(memory);
  if (!block) return {};
  return {FarBytes(block->Address()), block->Size()};
}

MemoryHandle GlobalCopyOf(std::span<const uint8_t> bytes) {
  const MemoryHandle memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<uint32_t>(bytes.size()));
  if (memory) std::copy(bytes.begin(), bytes.end(), GlobalBytes(memory).begin());
  return memory;
}

uint32_t GetFreeSpace(uint16_t) {
  return FreeFarBytes();
}

uint32_t GlobalCompact(uint32_t) {
  return FreeFarBytes();
}

FarAddress GlobalWire(MemoryHandle memory) {
  return GlobalLock(memory);
}

bool GlobalUnWire(MemoryHandle memory) {
  return Find(memory) && !GlobalUnlock(memory);
}

void GlobalFix(MemoryHandle memory) {
  GlobalLock(memory);
}

bool GlobalUnfix(MemoryHandle memory) {
  return GlobalUnlock(memory);
}

uint16_t GlobalPageLock(Selector selector) {
  const auto block = Find(MemoryHandle(selector));
  return block ? ++gPageLocks[block->handle] : 0;
}

uint16_t GlobalPageUnlock(Selector selector) {
  const auto block = Find(MemoryHandle(selector));
  return block && gPageLocks[block->handle] != 0 ? --gPageLocks[block->handle] : 0;
}

MemoryHandle LockSegment(Selector selector) {
  return MemoryHandle(SelectorOf(GlobalLock(MemoryHandle(selector))));
}

bool UnlockSegment(Selector selector) {
  return GlobalUnlock(MemoryHandle(selector));
}

MemoryHandle GlobalLRUNewest(MemoryHandle memory) {
  return Find(memory) ? memory : MemoryHandle();
}

MemoryHandle GlobalLRUOldest(MemoryHandle memory) {
  return GlobalLRUNewest(memory);
}

void GlobalNotify(FarAddress) {}

uint32_t GlobalDosAlloc(uint32_t bytes) {
  constexpr uint32_t kConventionalBytes = 640 * 1024;
  if (bytes > kConventionalBytes) return 0;
  const Selector selector = GlobalAlloc(GMEM_FIXED, bytes).value;
  return MakeLong(selector, selector);
}

Selector GlobalDosFree(Selector selector) {
  return GlobalFree(MemoryHandle(selector)).value;
}

Selector AllocSelector(Selector model) {
  if (model != 0) return AllocDStoCSAlias(model);
  const Selector selector = AllocBlock(0);
  if (selector != 0) gBareSelectors.insert(selector);
  return selector;
}

Selector AllocDStoCSAlias(Selector data) {
  if (!FindBlock(data)) return 0;
  gAliases.insert(data);
  return data;
}

Selector ChangeSelector(Selector source, Selector) {
  return FindBlock(source) ? source : 0;
}

Selector FreeSelector(Selector selector) {
  if (const auto alias = gAliases.find(selector); alias != gAliases.end()) {
    gAliases.erase(alias);
    return 0;
  }
  if (gBareSelectors.erase(selector) == 0) return selector;
  FreeBlock(selector);
  return 0;
}

}  // namespace zem
