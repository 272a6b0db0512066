#pragma once

// Where strings live. A string is named by the far address of its descriptor: a variable, an array
// element, a frame cell or a temporary. The descriptor points at a block, and the block back at it.
//
// Making a string may run the collector, which moves blocks. So a view of a string's characters is
// good only until the next string is made; but it may be the very text that string is made from.
//
// A program can overwrite any descriptor or block header. A block therefore counts as a
// descriptor's only while the two point at each other.

#include <array>
#include <bit>
#include <span>
#include <string_view>

#include "common/error.h"
#include "common/fixed_segments.h"
#include "common/value_slot.h"

namespace zem {

inline constexpr uint32_t kMaxStringLength = 32760;
inline constexpr uint32_t kStringSegmentBytes = 0x8000;
inline constexpr uint32_t kMaxStringSegments = 128;
inline constexpr uint32_t kTempStringCount = 100;
inline constexpr uint32_t kStringDescriptorBytes = sizeof(FarAddress);

/// The head of a string's block. The characters follow, and the block is padded to an even size.
struct [[gnu::packed]] StringBlock {
  FarAddress owner;  ///< 0 while the block is garbage
  uint16_t length;
};
static_assert(sizeof(StringBlock) == 6);

/// Makes the empty string, the temporaries and the first segment; false if there is no room.
[[nodiscard]] bool InitStringSpace();

/// Forgets every string and temporary. No descriptor may be used before it is set again.
void ResetStringSpace();

/// Collects all garbage and leaves room for a block of that many bytes, or raises ERR_EXEC_FORMAT.
void CompactStrings(uint32_t neededBytes);

/// What FRE() gives: the room in the segment that is being filled. To a program, all garbage takes
/// room until it is collected, even that which has been used again.
uint32_t FreeStringBytes();

int CountStringSegments();
int CountTempStrings();

/// Releases the temporaries that none of the slots names: those of an interrupted statement.
void ReleaseTempStringsExcept(std::span<const ValueSlot> keep);

/// Gives the descriptor a block of that length and returns the characters for the caller to write.
/// A block that has the length already is kept.
std::span<char> AllocString(FarAddress descriptor, size_t length);

/// A temporary whose characters, CharactersOf(result), are for the caller to write.
FarAddress AllocTempString(size_t length);

/// Stores a copy of the text.
void AssignText(FarAddress descriptor, std::string_view text);

/// Exchanges two strings without touching their characters.
void SwapVariableDescriptors(FarAddress first, FarAddress second);

namespace strings {

/// The part of the string space that the inline routines work on.
struct Allocator {
  FarAddress fill = 0;       ///< where the next block goes
  FarAddress limit = 0;      ///< the end of that segment, which no block reaches
  uint32_t reusedBytes = 0;  ///< the garbage since the last collection whose room was used again
  std::array<uint64_t, 2> freeTemps{};
};
inline constinit Allocator gAllocator;

inline constexpr FarAddress gTempStrings = MakeFar(kTempStringSelector);

constexpr uint32_t BlockBytes(uint32_t length) {
  return (length + uint32_t{sizeof(StringBlock)} + 1) & ~1u;
}

inline FarRef<FarAddress> BlockOf(FarAddress descriptor) {
  return FarRef<FarAddress>(descriptor);
}

inline FarRef<FarAddress> OwnerOf(FarAddress block) {
  return FarRef<FarAddress>(block);
}

inline FarRef<uint16_t> LengthOf(FarAddress block) {
  return FarRef<uint16_t>(FarBytes(block) + offsetof(StringBlock, length));
}

inline char* BlockCharacters(FarAddress block) {
  return reinterpret_cast<char*>(FarBytes(block) + sizeof(StringBlock));
}

inline bool HasRoomFor(uint32_t bytes) {
  return gAllocator.fill + bytes < gAllocator.limit;
}

/// Whether nothing has been placed behind the block.
inline bool IsLastBlock(FarAddress block) {
  return block + BlockBytes(LengthOf(block)) == gAllocator.fill &&
         SelectorOf(block) == SelectorOf(gAllocator.fill);
}

/// The two may overlap. Single characters are too frequent to be worth a call.
inline void MoveCharacters(char* target, std::string_view text) {
  if (text.size() == 1) {
    *target = text.front();
  } else if (!text.empty() && target != text.data()) {
    std::memmove(target, text.data(), text.size());
  }
}

inline void CheckLength(size_t length) {
  if (length > kMaxStringLength) RaiseError(ERR_STRING_TOO_LONG);
}

/// Makes the room at the fill, which must suffice, into the descriptor's block.
inline void ClaimBlock(FarAddress descriptor, uint32_t length) {
  const FarAddress block = gAllocator.fill;
  gAllocator.fill = block + BlockBytes(length);
  OwnerOf(block) = descriptor;
  LengthOf(block) = static_cast<uint16_t>(length);
  BlockOf(descriptor) = block;
}

/// Hands a block from the descriptor that had it to another.
inline void MoveBlock(FarAddress block, FarAddress from, FarAddress to) {
  BlockOf(to) = block;
  if (OwnerOf(block) == from) OwnerOf(block) = to;
}

inline FarAddress TakeTempDescriptor() {
  const uint32_t word = gAllocator.freeTemps[0] == 0 ? 1 : 0;
  const uint64_t free = gAllocator.freeTemps[word];
  if (free == 0) RaiseError(ERR_TOO_COMPLEX);
  gAllocator.freeTemps[word] = free & (free - 1);
  return gTempStrings + (64 * word + std::countr_zero(free)) * kStringDescriptorBytes;
}

inline void ReturnTempDescriptor(FarAddress descriptor) {
  const uint32_t index = (descriptor - gTempStrings) / kStringDescriptorBytes;
  gAllocator.freeTemps[index / 64] |= uint64_t{1} << index % 64;
  BlockOf(descriptor) = 0;
}

/// Collects as much as is worth its time, and leaves room for a block of that many bytes.
void MakeRoom(uint32_t bytes);

/// TempStringFromText for a text that is empty or does not fit at the fill.
FarAddress TempStringSlowly(std::string_view text);

}  // namespace strings

inline std::span<char> CharactersOf(FarAddress descriptor) {
  const FarAddress block = strings::BlockOf(descriptor);
  return {strings::BlockCharacters(block), strings::LengthOf(block).Get()};
}

inline std::string_view TextOf(FarAddress descriptor) {
  const std::span<char> characters = CharactersOf(descriptor);
  return {characters.data(), characters.size()};
}

constexpr bool IsTempString(FarAddress descriptor) {
  return descriptor - strings::gTempStrings < kTempStringCount * kStringDescriptorBytes;
}

/// Makes raw memory, such as a fresh frame cell, an empty string.
inline void BindEmptyString(FarAddress descriptor) {
  strings::BlockOf(descriptor) = gEmptyString;
}

/// Gives up the descriptor's block and leaves it the empty string. The room of the newest block is
/// used again at once, so most temporaries never trouble the collector.
inline void ReleaseString(FarAddress descriptor) {
  const FarAddress block = strings::BlockOf(descriptor);
  BindEmptyString(descriptor);
  if (strings::OwnerOf(block) != descriptor) return;
  strings::OwnerOf(block) = 0;
  if (!strings::IsLastBlock(block)) return;
  strings::gAllocator.reusedBytes += strings::gAllocator.fill - block;
  strings::gAllocator.fill = block;
}

/// Whoever uses a string operand calls this; it leaves a variable alone.
inline void ReleaseTempString(FarAddress descriptor) {
  if (!IsTempString(descriptor)) return;
  ReleaseString(descriptor);
  strings::ReturnTempDescriptor(descriptor);
}

inline FarAddress TempStringFromText(std::string_view text) {
  strings::CheckLength(text.size());
  const auto length = static_cast<uint32_t>(text.size());
  if (length == 0 || !strings::HasRoomFor(strings::BlockBytes(length))) {
    return strings::TempStringSlowly(text);
  }
  const FarAddress descriptor = strings::TakeTempDescriptor();
  // The characters go first: they may lie in a released block, where the header is about to be.
  strings::MoveCharacters(strings::BlockCharacters(strings::gAllocator.fill), text);
  strings::ClaimBlock(descriptor, length);
  return descriptor;
}

/// The target takes over the source's block, and the source is left as raw memory. This is how the
/// cell of a VAR parameter is written back.
inline void MoveString(FarAddress target, FarAddress source) {
  const FarAddress block = strings::BlockOf(source);
  ReleaseString(target);
  strings::MoveBlock(block, source, target);
}

/// target = source. A temporary is used up.
inline void AssignString(FarAddress target, FarAddress source) {
  if (source == target) return;
  if (!IsTempString(source)) return AssignText(target, TextOf(source));
  MoveString(target, source);
  strings::ReturnTempDescriptor(source);
}

}  // namespace zem
