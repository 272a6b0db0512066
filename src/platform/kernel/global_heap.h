#pragma once

// The global heap: blocks of far memory under handles.
//
// A block's handle is its first selector, and every function takes any selector of the block for
// its handle. A moveable block keeps its handle when it moves or is discarded. The system's own
// blocks can be measured and locked, but neither resized nor freed.

#include <span>

#include "platform/base/far_memory.h"
#include "platform/base/handles.h"

namespace zem {

/// New bytes are always zero.
MemoryHandle GlobalAlloc(uint16_t flags, uint32_t bytes);

/// Without GMEM_MOVEABLE among the flags, a fixed or locked block grows only where it is: up to
/// the next multiple of 64 KB.
MemoryHandle GlobalReAlloc(MemoryHandle memory, uint32_t bytes, uint16_t flags);

/// Returns null, or the handle on failure.
MemoryHandle GlobalFree(MemoryHandle memory);

FarAddress GlobalLock(MemoryHandle memory);

/// True if the block is still locked.
bool GlobalUnlock(MemoryHandle memory);

uint32_t GlobalSize(MemoryHandle memory);
uint16_t GlobalFlags(MemoryHandle memory);

/// The handle in the low word and the selector in the high word.
uint32_t GlobalHandle(Selector selector);

/// The block's bytes, good until it is resized or freed; none for a bad handle.
std::span<uint8_t> GlobalBytes(MemoryHandle memory);

/// A new moveable block that holds a copy of the bytes.
MemoryHandle GlobalCopyOf(std::span<const uint8_t> bytes);

uint32_t GetFreeSpace(uint16_t flags);

/// Nothing needs compacting; returns the free space.
uint32_t GlobalCompact(uint32_t wantedBytes);

// Blocks never move by themselves, so all the ways of holding one still are locks.
FarAddress GlobalWire(MemoryHandle memory);
bool GlobalUnWire(MemoryHandle memory);
void GlobalFix(MemoryHandle memory);
bool GlobalUnfix(MemoryHandle memory);

/// These two return the block's new count of page locks.
uint16_t GlobalPageLock(Selector selector);
uint16_t GlobalPageUnlock(Selector selector);

/// The selector 0xFFFF stands for the current data segment.
MemoryHandle LockSegment(Selector selector);
bool UnlockSegment(Selector selector);

// Nor is a block ever discarded by the system: its age does not matter, and nobody is notified.
MemoryHandle GlobalLRUNewest(MemoryHandle memory);
MemoryHandle GlobalLRUOldest(MemoryHandle memory);
void GlobalNotify(FarAddress procedure);

/// The block's selector in both words, since DOS uses the same addresses as everyone.
uint32_t GlobalDosAlloc(uint32_t bytes);
Selector GlobalDosFree(Selector selector);

// Every block can be both written and executed, so a selector is its own alias.

/// For 0, a new selector without memory.
Selector AllocSelector(Selector model);
Selector AllocDStoCSAlias(Selector data);

/// Returns the selector under which the source's memory can be used.
Selector ChangeSelector(Selector source, Selector destination);

/// Returns 0, or the selector if it was not given out by AllocSelector or AllocDStoCSAlias.
Selector FreeSelector(Selector selector);

}  // namespace zem
