/*
 * Exercises far memory blocks through their addresses: range and text checks, growth, freeing and
 * failed allocation. FarBuffer supplies most blocks, and the tests write through raw addresses to
 * prepare what the checked calls and Resize must handle.
 */
#include "platform/base/far_memory.h"

#include <gtest/gtest.h>

#include "platform/base/far_buffer.h"

namespace zem {
namespace {

TEST(FarMemory, ARangeIsGoodOnlyInsideItsBlock) {
  const FarBuffer large(70'000);
  const FarBuffer next(16);
  // 70,000 bytes span two 64 KB segments, so the next block starts two selectors on.
  EXPECT_EQ(SelectorOf(next.Address()), SelectorOf(large.Address()) + 2);

  EXPECT_TRUE(CheckedBytes(large.Address(), 70'000));
  EXPECT_TRUE(CheckedBytes(large.Address() + 69'999, 1));
  EXPECT_FALSE(CheckedBytes(large.Address() + 69'999, 2));
  // Offset 1 plus this size wraps to 0 in 32 bits, so comparing a plain sum would accept it.
  EXPECT_FALSE(CheckedBytes(large.Address() + 1, 0xFFFFFFFF));
  EXPECT_FALSE(CheckedBytes(0, 1));
  EXPECT_FALSE(CheckedRead<uint32_t>(0xFFFFFFFF));
}

TEST(FarMemory, TextsEndInsideTheirBlock) {
  const FarBuffer buffer(4);
  EXPECT_EQ(CheckedWriteText(buffer.Address(), 100, "abcdef"), 3u);
  EXPECT_EQ(CheckedText(buffer.Address()), "abc");
  // Overwrites the terminator, leaving no end within the four bytes.
  WriteFar<char>(buffer.Address() + 3, 'd');
  EXPECT_FALSE(CheckedText(buffer.Address()));
}

TEST(FarMemory, GrowingKeepsTheOldBytesAndClearsTheNewOnes) {
  FarBuffer buffer = FarBuffer::OfText("kept");
  const FarBuffer neighbour(1);
  // Lies past the five bytes in use, so growing has to clear it.
  WriteFar<uint8_t>(buffer.Address() + 100, 0xAA);
  for (const uint32_t size : {200u, 200'000u}) {
    ASSERT_TRUE(buffer.Resize(size));
    EXPECT_EQ(buffer.Size(), size);
    EXPECT_EQ(buffer.Text(), "kept");
    EXPECT_EQ(buffer.Bytes()[100], 0);
  }
  EXPECT_EQ(neighbour.Size(), 1u);
}

TEST(FarMemory, AFreedBlockComesBackCleared) {
  for (const uint32_t size : {8u, 100'000u}) {
    const Selector block = AllocBlock(size);
    WriteFar<uint8_t>(MakeFar(block) + size - 1, 1);
    FreeBlock(block);
    EXPECT_FALSE(FindBlock(block));
    EXPECT_EQ(FarBuffer(size).Bytes().back(), 0);
  }
}

TEST(FarMemory, AFailedAllocationChangesNothing) {
  EXPECT_EQ(AllocBlock(0x80000000), 0);

  // One allocation succeeds, for the text; the next, in Resize, fails, and later ones work again.
  FailAllocationAfter(1);
  FarBuffer buffer = FarBuffer::OfText("kept");
  EXPECT_FALSE(buffer.Resize(100));
  EXPECT_EQ(buffer.Size(), 5u);
  EXPECT_TRUE(buffer.Resize(100));
}

}  // namespace
}  // namespace zem
