#pragma once

// Far memory: everything that a program can address.
//
// One region of 4 GiB is reserved at start-up, with a wide margin on either side, and a far address
// selector:offset is an index into it. All of it can be read and written, so no address faults,
// whatever was stored where. Whether a range belongs to a block is a separate question, which the
// Checked functions answer. Host pointers are never stored here.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/bytes.h"

namespace zem {

using Selector = uint16_t;
using FarAddress = uint32_t;

inline constexpr uint32_t kSegmentBytes = 0x10000;
inline constexpr uint32_t kParagraphBytes = 16;

/// How far an access may reach beyond either end of the 4 GiB.
inline constexpr size_t kFarMarginBytes = size_t{256} << 20;

// Selectors below kFirstFreeSelector are never handed out: their owners know them by number.
inline constexpr Selector kBiosDataSelector = 0x40;
inline constexpr Selector kFirstApplicationSelector = 0x80;
inline constexpr Selector kFirstFreeSelector = 0x100;
inline constexpr Selector kSelectorLimit = 0x8000;

constexpr FarAddress MakeFar(Selector selector, uint16_t offset = 0) {
  return MakeLong(offset, selector);
}

constexpr Selector SelectorOf(FarAddress address) {
  return HighWord(address);
}

constexpr uint16_t OffsetOf(FarAddress address) {
  return LowWord(address);
}

/// Where 0000:0000 lies; a multiple of 64 KB. No global's constructor may rely on it.
extern uint8_t* const gFarBase;

inline uint8_t* FarBytes(FarAddress address) {
  return gFarBase + address;
}

inline FarAddress FarAddressOf(const void* farBytes) {
  return static_cast<FarAddress>(static_cast<const uint8_t*>(farBytes) - gFarBase);
}

template <typename T>
T ReadFar(FarAddress address) {
  return Load<T>(FarBytes(address));
}

template <typename T>
void WriteFar(FarAddress address, const std::type_identity_t<T>& value) {
  Store<T>(FarBytes(address), value);
}

/// A T in far memory, read and assigned like a variable.
template <typename T>
class FarRef {
 public:
  explicit FarRef(uint8_t* bytes) : bytes_(bytes) {}
  explicit FarRef(FarAddress address) : bytes_(FarBytes(address)) {}
  FarRef(const FarRef&) = default;

  T Get() const { return Load<T>(bytes_); }
  operator T() const { return Get(); }

  FarRef& operator=(const T& value) {
    Store<T>(bytes_, value);
    return *this;
  }
  FarRef& operator=(const FarRef& other) { return *this = other.Get(); }  // NOLINT: safe on itself

  uint8_t* Bytes() const { return bytes_; }
  FarAddress Address() const { return FarAddressOf(bytes_); }

 private:
  uint8_t* bytes_;
};

// Blocks. Each starts at offset 0 of its selector, and one of over 64 KB takes the following
// selectors too. New bytes are zero.

/// Only a Client block can be freed or resized through the functions that programs call.
enum class BlockOwner : uint8_t { System, Client };

/// Returns the new block's selector, or 0 if there is no room.
Selector AllocBlock(uint32_t bytes, BlockOwner owner = BlockOwner::System);

/// Returns the block's selector, which changes only if the block needs more selectors than it had.
/// On failure returns 0 and leaves the block as it was.
Selector ResizeBlock(Selector block, uint32_t bytes);

/// Does nothing if no block starts at the selector.
void FreeBlock(Selector block);

/// Sets the size of the block at a selector below kFirstFreeSelector; 0 removes the block. The
/// caller answers for the following selectors being its own.
void ResizeFixedBlock(Selector block, uint32_t bytes);

struct BlockInfo {
  Selector selector;
  uint32_t bytes;
  BlockOwner owner;
};

/// The block that the selector is a part of.
std::optional<BlockInfo> FindBlock(Selector selector);

uint32_t FreeFarBytes();
int CountBlocks();

/// The bytes from the address to the end of its block; 0 if it lies in none.
uint32_t BytesLeftInBlock(FarAddress address);

/// The range, if it lies wholly inside one block. An empty range is good anywhere.
std::optional<std::span<uint8_t>> CheckedBytes(FarAddress address, uint32_t length);

/// The zero-terminated text at the address, if it ends inside its block.
std::optional<std::string_view> CheckedText(FarAddress address);

/// As CheckedText, but the address 0 is the empty text: the way that system functions and messages
/// read a text that a program hands them.
std::optional<std::string_view> CheckedTextOrEmpty(FarAddress address);

/// What a system function or a message does with a buffer that a program hands it.
enum class BufferAccess : uint8_t { Reads, Fills, FillsAtMost };

/// The length of a buffer that is a text up to its zero.
inline constexpr uint32_t kToTheZero = UINT32_MAX;

/// Whether a buffer of that many bytes, or a text up to its zero, may be used as asked: all of it
/// inside one block, except that one filled at most so far ends at its block's end and needs only
/// its first byte in one. A buffer of no bytes asks for nothing.
bool BufferFits(FarAddress address, BufferAccess access, uint32_t bytes);

template <typename T>
std::optional<T> CheckedRead(FarAddress address) {
  if (BytesLeftInBlock(address) < sizeof(T)) return std::nullopt;
  return ReadFar<T>(address);
}

template <typename T>
bool CheckedWrite(FarAddress address, const T& value) {
  if (BytesLeftInBlock(address) < sizeof(T)) return false;
  WriteFar<T>(address, value);
  return true;
}

/// Copies as much of the text as fits, with a zero behind it, into a buffer of the given size that
/// is cut to its block. Returns the number of characters copied.
uint32_t CheckedWriteText(FarAddress buffer, uint32_t size, std::string_view text);

/// For tests: lets that many allocations and enlargements succeed and refuses the next one.
/// A negative count takes the order back.
void FailAllocationAfter(int count);

/// True while the refusal ordered by FailAllocationAfter is still to come.
bool IsAllocationFailurePending();

}  // namespace zem
