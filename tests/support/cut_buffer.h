#pragma once

// A buffer that ends where its block does, for calls that must leave it and what lies behind it
// alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/far_buffer.h"
#include "platform/base/far_memory.h"

namespace zem::test {

/// Far from every block that a test makes.
inline constexpr FarAddress kNowhere = MakeFar(0x7EF0, 0x20);

/// A block whose last `room` bytes are all that is left of a buffer, and what lies behind it. All
/// of them hold a pattern, which shows what a call has changed.
class CutBuffer {
 public:
  static constexpr uint8_t kPattern = 0xA5;
  /// How far behind the block's end the test looks for bytes that have changed.
  static constexpr uint32_t kBeyond = 16;

  explicit CutBuffer(uint32_t room) : block_(std::max<uint32_t>(room, 1)), room_(room) {
    std::fill_n(FarBytes(block_.Address()), block_.Size() + kBeyond, kPattern);
    address_ = block_.Address() + block_.Size() - room;
  }

  FarAddress Address() const { return address_; }
  uint32_t Room() const { return room_; }

  bool IsUntouched() const { return ChangedBytes(block_.Address()) == 0; }
  bool IsUntouchedBehind() const { return ChangedBytes(block_.Address() + block_.Size()) == 0; }

 private:
  size_t ChangedBytes(FarAddress from) const {
    const FarAddress end = block_.Address() + block_.Size() + kBeyond;
    return std::count_if(FarBytes(from), FarBytes(end),
                         [](uint8_t byte) { return byte != kPattern; });
  }

  FarBuffer block_;
  uint32_t room_;
  FarAddress address_ = 0;
};

/// What a call that was handed the cut buffer may have done: one that fills at most so far reports
/// no more than the room, any other gives its failure and leaves the buffer as it was, and nothing
/// behind the block changes either way.
inline void ExpectCutBufferKept(const CutBuffer& buffer, BufferAccess access, int32_t result,
                                int32_t failure, const std::string& name) {
  const std::string where = name + " with " + std::to_string(buffer.Room()) + " bytes";
  EXPECT_TRUE(buffer.IsUntouchedBehind()) << where;
  if (access == BufferAccess::FillsAtMost) {
    EXPECT_LE(result, static_cast<int32_t>(buffer.Room())) << where;
  } else {
    EXPECT_EQ(result, failure) << where;
    EXPECT_TRUE(buffer.IsUntouched()) << where;
  }
}

}  // namespace zem::test
