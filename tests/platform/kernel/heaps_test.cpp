/*
 * Exercises global memory, local memory and atoms through the handles that a program keeps. A
 * handle has to survive growing, moving and discarding its block, while a lock holds the block in
 * place and makes such requests fail.
 */
#include <gtest/gtest.h>

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/kernel/atoms.h"
#include "platform/kernel/global_heap.h"
#include "platform/kernel/local_heap.h"

namespace zem {
namespace {

TEST(GlobalHeap, AMoveableBlockKeepsItsHandle) {
  const int blocks = CountBlocks();
  const MemoryHandle memory = GlobalCopyOf(AsBytes("abc"));
  GlobalLock(memory);
  EXPECT_FALSE(GlobalReAlloc(memory, 200'000, 0));
  EXPECT_FALSE(GlobalReAlloc(memory, 0, GMEM_MOVEABLE));
  // False means that the lock count has reached zero, not that the call failed.
  EXPECT_FALSE(GlobalUnlock(memory));

  EXPECT_EQ(GlobalReAlloc(memory, 200'000, 0), memory);
  const MemoryHandle other = GlobalAlloc(GMEM_FIXED, 1);
  EXPECT_NE(other, memory);
  const FarAddress address = GlobalLock(memory);
  EXPECT_EQ(CheckedText(address), "abc");
  // 150'000 bytes in, the address lies in the block's third 64 KB segment, whose selector still
  // leads back to the handle.
  EXPECT_EQ(LowWord(GlobalHandle(SelectorOf(address + 150'000))), memory.value);
  GlobalUnlock(memory);

  // Size 0 discards the contents but keeps the handle, which can be given memory again.
  EXPECT_EQ(GlobalReAlloc(memory, 0, GMEM_MOVEABLE), memory);
  EXPECT_EQ(GlobalFlags(memory), GMEM_DISCARDED);
  EXPECT_EQ(GlobalLock(memory), 0u);
  EXPECT_EQ(GlobalReAlloc(memory, 10, 0), memory);
  EXPECT_EQ(GlobalSize(memory), 10u);

  // Freeing returns null on success and the handle itself on failure, as for the second attempt.
  EXPECT_FALSE(GlobalFree(memory));
  EXPECT_EQ(GlobalFree(memory), memory);
  GlobalFree(other);
  EXPECT_EQ(CountBlocks(), blocks);
}

TEST(GlobalHeap, TheSystemsBlocksAreSafe) {
  const FarBuffer own(100);
  // This memory was not handed out by GlobalAlloc, so the program may neither free nor resize it.
  const MemoryHandle memory(SelectorOf(own.Address()));
  EXPECT_EQ(GlobalFree(memory), memory);
  EXPECT_FALSE(GlobalReAlloc(memory, 1, GMEM_MOVEABLE));
  EXPECT_EQ(FreeSelector(AllocDStoCSAlias(memory.value)), 0);
  EXPECT_NE(FreeSelector(memory.value), 0);
  EXPECT_EQ(GlobalSize(memory), 100u);
}

TEST(LocalHeap, CompactsWhatIsNotLocked) {
  const LocalMemory first = LocalAlloc(LMEM_MOVEABLE, 20'000);
  const LocalMemory second = LocalAlloc(LMEM_MOVEABLE, 20'000);
  LocalBytes(second)[19'999] = 42;
  LocalFree(first);
  EXPECT_EQ(LocalHandle(LocalLock(second)), second);
  // The locked block cannot move to join the free space around it. Once unlocked it can, as 20'000
  // and 40'000 bytes fit together into 64 KB.
  EXPECT_EQ(LocalAlloc(LMEM_FIXED, 40'000), 0);
  LocalUnlock(second);
  // The handle of the second block stays in the middle.
  EXPECT_NE(LocalAlloc(LMEM_FIXED, 40'000), 0);
  EXPECT_EQ(LocalBytes(second)[19'999], 42);
  // The handle is the address of a word that holds the block's current place.
  EXPECT_EQ(ReadFar<uint16_t>(MakeFar(CurrentDataSegment(), second)), LocalLock(second));
  EXPECT_EQ(LocalFree(1234), 1234);
}

TEST(Atoms, AreCountedAndIgnoreCase) {
  const Atom atom = AddAtom("Zebra");
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(AddAtom("ZEBRA"), atom);
  EXPECT_EQ(GlobalFindAtom("Zebra"), 0);
  const FarBuffer name(4);
  // Three letters and the zero fill the buffer of 4 bytes, although the caller claims 100.
  EXPECT_EQ(GetAtomName(atom, name.Address(), 100), 3);
  EXPECT_EQ(name.Text(), "Zeb");
  // The name was added twice, so it takes two deletions to remove it.
  EXPECT_EQ(DeleteAtom(atom), 0);
  EXPECT_EQ(FindAtom("zebra"), atom);
  EXPECT_EQ(DeleteAtom(atom), 0);
  EXPECT_EQ(DeleteAtom(atom), atom);
  // A number sign makes an integer atom, whose value is the number itself.
  EXPECT_EQ(AddAtom("#12"), 12);
}

}  // namespace
}  // namespace zem
