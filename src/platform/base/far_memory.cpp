#include "platform/base/far_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace zem {
namespace {

constexpr size_t kRegionBytes = size_t{1} << 32;

/// Up to this size, clearing by hand is cheaper than asking the host for fresh pages.
constexpr uint32_t kSmallBlockBytes = 4096;

struct Segment {
  FarAddress blockEnd;
  Selector block;  // 0 while the segment is free
  BlockOwner owner;
};

constinit std::array<Segment, 0x10000> gSegments{};
constinit Selector gLowestFree = kFirstFreeSelector;
constinit int gAllocationsBeforeFailure = -1;

uint8_t* ReserveRegion() {
  const size_t bytes = kRegionBytes + 2 * kFarMarginBytes + kSegmentBytes;
  void* region = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (region == MAP_FAILED) {
    std::perror("ZEM-BASIC cannot reserve its address space");
    std::_Exit(EXIT_FAILURE);
  }
  // Blocks lie 64 KB apart and most are tiny, so huge pages would be mostly empty.
  madvise(region, bytes, MADV_NOHUGEPAGE);
  madvise(region, bytes, MADV_DONTDUMP);
  const size_t misalignment = reinterpret_cast<uintptr_t>(region) % kSegmentBytes;
  return static_cast<uint8_t*>(region) + kFarMarginBytes + (kSegmentBytes - misalignment);
}

uint32_t SegmentsFor(uint32_t bytes) {
  return bytes == 0 ? 1 : (bytes - 1) / kSegmentBytes + 1;
}

bool StartsBlock(Selector selector) {
  return selector != 0 && gSegments[selector].block == selector;
}

uint32_t SizeOf(Selector block) {
  return gSegments[block].blockEnd - MakeFar(block);
}

bool RefuseForTest() {
  return gAllocationsBeforeFailure >= 0 && gAllocationsBeforeFailure-- == 0;
}

void ReturnPages(uint32_t firstSegment, uint32_t segments) {
  madvise(FarBytes(firstSegment * kSegmentBytes), size_t{segments} * kSegmentBytes, MADV_DONTNEED);
}

void Claim(Selector block, uint32_t bytes, BlockOwner owner) {
  std::fill_n(&gSegments[block], SegmentsFor(bytes), Segment{MakeFar(block) + bytes, block, owner});
}

void Release(Selector block) {
  std::fill_n(&gSegments[block], SegmentsFor(SizeOf(block)), Segment{});
  if (block >= kFirstFreeSelector) gLowestFree = std::min(gLowestFree, block);
}

Selector FindFreeSegments(uint32_t count) {
  while (gLowestFree < kSelectorLimit && gSegments[gLowestFree].block != 0) ++gLowestFree;
  uint32_t run = 0;
  for (uint32_t selector = gLowestFree; selector < kSelectorLimit; ++selector) {
    run = gSegments[selector].block == 0 ? run + 1 : 0;
    if (run == count) return static_cast<Selector>(selector + 1 - count);
  }
  return 0;
}

void ResizeInPlace(Selector block, uint32_t bytes) {
  const uint32_t oldBytes = SizeOf(block);
  const BlockOwner owner = gSegments[block].owner;
  Release(block);
  Claim(block, bytes, owner);
  if (bytes > oldBytes) std::memset(FarBytes(MakeFar(block) + oldBytes), 0, bytes - oldBytes);
  if (SegmentsFor(bytes) < SegmentsFor(oldBytes)) {
    ReturnPages(block + SegmentsFor(bytes), SegmentsFor(oldBytes) - SegmentsFor(bytes));
  }
}

}  // namespace

uint8_t* const gFarBase = ReserveRegion();

Selector AllocBlock(uint32_t bytes, BlockOwner owner) {
  if (RefuseForTest()) return 0;
  const Selector block = FindFreeSegments(SegmentsFor(bytes));
  if (block == 0) return 0;
  Claim(block, bytes, owner);
  // Even a free segment may hold something: a spoilt descriptor can send a store anywhere.
  if (bytes <= kSmallBlockBytes) {
    std::memset(FarBytes(MakeFar(block)), 0, bytes);
  } else {
    ReturnPages(block, SegmentsFor(bytes));
  }
  return block;
}

Selector ResizeBlock(Selector block, uint32_t bytes) {
  if (block < kFirstFreeSelector || !StartsBlock(block)) return 0;
  const uint32_t oldBytes = SizeOf(block);
  if (SegmentsFor(bytes) <= SegmentsFor(oldBytes)) {
    if (bytes > oldBytes && RefuseForTest()) return 0;
    ResizeInPlace(block, bytes);
    return block;
  }
  const Selector moved = AllocBlock(bytes, gSegments[block].owner);
  if (moved == 0) return 0;
  std::memcpy(FarBytes(MakeFar(moved)), FarBytes(MakeFar(block)), oldBytes);
  FreeBlock(block);
  return moved;
}

void FreeBlock(Selector block) {
  if (block < kFirstFreeSelector || !StartsBlock(block)) return;
  if (SizeOf(block) > kSmallBlockBytes) ReturnPages(block, SegmentsFor(SizeOf(block)));
  Release(block);
}

void ResizeFixedBlock(Selector block, uint32_t bytes) {
  if (!StartsBlock(block)) Claim(block, 0, BlockOwner::System);
  ResizeInPlace(block, bytes);
  if (bytes == 0) Release(block);
}

std::optional<BlockInfo> FindBlock(Selector selector) {
  const Segment& segment = gSegments[selector];
  if (segment.block == 0) return std::nullopt;
  return BlockInfo{segment.block, SizeOf(segment.block), segment.owner};
}

uint32_t FreeFarBytes() {
  const auto free = std::count_if(&gSegments[kFirstFreeSelector], &gSegments[kSelectorLimit],
                                  [](const Segment& segment) { return segment.block == 0; });
  return static_cast<uint32_t>(free) * kSegmentBytes;
}

int CountBlocks() {
  int count = 0;
  for (Selector selector = kFirstFreeSelector; selector < kSelectorLimit; ++selector) {
    count += StartsBlock(selector) ? 1 : 0;
  }
  return count;
}

uint32_t BytesLeftInBlock(FarAddress address) {
  const FarAddress end = gSegments[SelectorOf(address)].blockEnd;
  return address < end ? end - address : 0;
}

std::optional<std::span<uint8_t>> CheckedBytes(FarAddress address, uint32_t length) {
  if (length > BytesLeftInBlock(address)) return std::nullopt;
  return std::span(FarBytes(address), length);
}

std::optional<std::string_view> CheckedText(FarAddress address) {
  const std::string_view rest = AsText({FarBytes(address), BytesLeftInBlock(address)});
  const size_t length = rest.find('\0');
  if (length == std::string_view::npos) return std::nullopt;
  return rest.substr(0, length);
}

std::optional<std::string_view> CheckedTextOrEmpty(FarAddress address) {
  return address == 0 ? std::string_view("") : CheckedText(address);
}

bool BufferFits(FarAddress address, BufferAccess access, uint32_t bytes) {
  if (bytes == kToTheZero) return CheckedText(address).has_value();
  if (bytes == 0) return true;
  if (access == BufferAccess::FillsAtMost) return BytesLeftInBlock(address) != 0;
  return CheckedBytes(address, bytes).has_value();
}

uint32_t CheckedWriteText(FarAddress buffer, uint32_t size, std::string_view text) {
  size = std::min(size, BytesLeftInBlock(buffer));
  if (size == 0) return 0;
  const auto length = static_cast<uint32_t>(std::min<size_t>(text.size(), size - 1));
  if (length != 0) std::memmove(FarBytes(buffer), text.data(), length);
  WriteFar<char>(buffer + length, '\0');
  return length;
}

void FailAllocationAfter(int count) {
  gAllocationsBeforeFailure = count;
}

bool IsAllocationFailurePending() {
  return gAllocationsBeforeFailure >= 0;
}

}  // namespace zem
