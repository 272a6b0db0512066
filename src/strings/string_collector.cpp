// The string segments and their compacting collector.
//
// Most strings die young, so a full segment is first compacted by itself. All segments are
// collected together only when their number has doubled, which keeps the cost of an allocation the
// same however many strings are alive.

#include <algorithm>
#include <vector>

#include "strings/string_space.h"

namespace zem {
namespace {

using strings::BlockBytes;
using strings::BlockOf;
using strings::gAllocator;
using strings::LengthOf;
using strings::OwnerOf;

/// A segment that is fuller than this takes no more blocks from later ones.
constexpr uint32_t kWellFilledBytes = 0x7000;

/// The number of segments that may be added before the first full collection.
constexpr size_t kSegmentAllowance = 4;

struct Segment {
  FarAddress start;
  uint32_t used;

  bool HasRoomFor(uint32_t bytes) const { return used + bytes < kStringSegmentBytes; }
};

/// The last one is being filled; gAllocator knows how far.
std::vector<Segment> gStringSpace;

/// Emptied segments, kept so that a busy program does not ask the host for pages over and over.
std::vector<Selector> gSpareSegments;

size_t gSegmentsBeforeCollection = kSegmentAllowance;

void StoreFill() {
  if (gStringSpace.empty()) return;
  gStringSpace.back().used = gAllocator.fill - gStringSpace.back().start;
}

void LoadFill() {
  const Segment current = gStringSpace.empty() ? Segment{} : gStringSpace.back();
  gAllocator.fill = current.start + current.used;
  gAllocator.reusedBytes = 0;
  gAllocator.limit = gStringSpace.empty() ? 0 : current.start + kStringSegmentBytes;
}

bool AddSegment() {
  if (gStringSpace.size() == kMaxStringSegments) return false;
  Selector selector = 0;
  if (gSpareSegments.empty()) {
    selector = AllocBlock(kStringSegmentBytes);
  } else {
    selector = gSpareSegments.back();
    gSpareSegments.pop_back();
  }
  if (selector == 0) return false;
  gStringSpace.push_back({MakeFar(selector), 0});
  LoadFill();
  return true;
}

void RetireLastSegment() {
  gSpareSegments.push_back(SelectorOf(gStringSpace.back().start));
  gStringSpace.pop_back();
}

void FreeSpareSegments() {
  for (Selector selector : gSpareSegments) FreeBlock(selector);
  gSpareSegments.clear();
}

/// Calls visit(block, bytes) for the blocks that are in use. A spoilt length ends the walk.
template <typename Visitor>
void ForEachLiveBlock(Segment segment, Visitor visit) {
  const FarAddress end = segment.start + segment.used;
  for (FarAddress block = segment.start; block < end;) {
    const uint32_t bytes = BlockBytes(LengthOf(block));
    if (bytes > end - block) return;
    const FarAddress owner = OwnerOf(block);
    if (owner != 0 && BlockOf(owner) == block) visit(block, bytes);
    block += bytes;
  }
}

void AppendBlock(Segment& segment, FarAddress block, uint32_t bytes) {
  const FarAddress target = segment.start + segment.used;
  segment.used += bytes;
  if (target == block) return;
  BlockOf(OwnerOf(block)) = target;
  std::memmove(FarBytes(target), FarBytes(block), bytes);
}

void Slide(Segment& segment) {
  const Segment before = segment;
  segment.used = 0;
  ForEachLiveBlock(before,
                   [&](FarAddress block, uint32_t bytes) { AppendBlock(segment, block, bytes); });
}

/// Moves over the blocks that fit, and cuts the source back to the last one that stays.
void FillFrom(Segment& target, Segment& source) {
  uint32_t remaining = 0;
  ForEachLiveBlock(source, [&](FarAddress block, uint32_t bytes) {
    if (target.HasRoomFor(bytes)) {
      AppendBlock(target, block, bytes);
      OwnerOf(block) = 0;
    } else {
      remaining = block + bytes - source.start;
    }
  });
  source.used = remaining;
}

void CollectAllSegments() {
  for (auto target = gStringSpace.begin(); target != gStringSpace.end(); ++target) {
    Slide(*target);
    for (auto source = target + 1; source != gStringSpace.end(); ++source) {
      if (target->used > kWellFilledBytes) break;
      FillFrom(*target, *source);
    }
  }
  // Any block fits into an empty segment, so the empty ones are the last ones.
  while (gStringSpace.size() > 1 && gStringSpace.back().used == 0) RetireLastSegment();
  gSegmentsBeforeCollection = 2 * gStringSpace.size() + kSegmentAllowance;
  LoadFill();
}

}  // namespace

bool InitStringSpace() {
  ResizeFixedBlock(kEmptyStringSelector, 8);
  ResizeFixedBlock(kTempStringSelector, kTempStringCount * kStringDescriptorBytes);
  ResetStringSpace();
  return !gStringSpace.empty() || AddSegment();
}

void ResetStringSpace() {
  WriteFar<StringBlock>(gEmptyString, {});
  std::memset(FarBytes(strings::gTempStrings), 0, kTempStringCount * kStringDescriptorBytes);
  gAllocator.freeTemps = {~uint64_t{0}, (uint64_t{1} << (kTempStringCount - 64)) - 1};

  while (gStringSpace.size() > 1) RetireLastSegment();
  FreeSpareSegments();
  if (!gStringSpace.empty()) gStringSpace.front().used = 0;
  gSegmentsBeforeCollection = kSegmentAllowance;
  LoadFill();
}

void CompactStrings(uint32_t neededBytes) {
  StoreFill();
  CollectAllSegments();
  if (!strings::HasRoomFor(neededBytes) && !AddSegment()) RaiseError(ERR_EXEC_FORMAT);
  FreeSpareSegments();
}

void strings::MakeRoom(uint32_t bytes) {
  StoreFill();
  // A segment that stays more than half full would soon be walked again for little gain.
  const auto isRoomy = [bytes] { return HasRoomFor(std::max(bytes, kStringSegmentBytes / 2)); };
  if (!gStringSpace.empty()) Slide(gStringSpace.back());
  LoadFill();
  if (isRoomy()) return;
  if (gStringSpace.size() < gSegmentsBeforeCollection && AddSegment()) return;
  CollectAllSegments();
  if (!isRoomy() && !AddSegment() && !HasRoomFor(bytes)) RaiseError(ERR_EXEC_FORMAT);
}

uint32_t FreeStringBytes() {
  // Each time that the garbage had filled the room, a collection would have freed it again.
  const uint32_t room = gAllocator.limit - gAllocator.fill;
  return room == 0 ? 0 : room - gAllocator.reusedBytes % room;
}

int CountStringSegments() {
  return static_cast<int>(gStringSpace.size());
}

}  // namespace zem
