// PEEK and POKE, the block operations, and the program's own blocks.

#include <functional>

#include "common/error.h"
#include "common/far_blocks.h"
#include "numbers/double_bits.h"
#include "platform/base/constants.h"
#include "platform/kernel/bios.h"
#include "platform/kernel/global_heap.h"
#include "platform/kernel/local_heap.h"
#include "runtime/system/system_statements.h"

namespace zem {
namespace {

uint8_t* Access(FarAddress address, uint32_t length) {
  if (SelectorOf(address) == kBiosDataSelector) [[unlikely]] {
    RefreshBiosData();
  }
  if (length > BytesLeftInBlock(address)) RaiseError(ERR_BAD_ADDRESS);
  return FarBytes(address);
}

template <typename Value>
Value PeekAt(Cursors& cursors) {
  return Load<Value>(Access(cursors.PopAddress(), sizeof(Value)));
}

template <typename Value>
void PokeAt(Cursors& cursors, Value value) {
  Store<Value>(Access(cursors.PopAddress(), sizeof value), value);
}

template <typename Value>
void Peek(Cursors& cursors) {
  cursors.PushLong(PeekAt<Value>(cursors));
}

template <typename Value>
void Poke(Cursors& cursors) {
  PokeAt(cursors, static_cast<Value>(cursors.PopLong()));
}

void PeekSingle(Cursors& cursors) {
  cursors.PushDouble(SingleToDouble(PeekAt<uint32_t>(cursors)));
}

void PokeSingle(Cursors& cursors) {
  PokeAt(cursors, DoubleToSingle(cursors.PopDouble()));
}

void PeekDouble(Cursors& cursors) {
  cursors.PushDouble(PeekAt<double>(cursors));
}

void PokeDouble(Cursors& cursors) {
  PokeAt(cursors, cursors.PopDouble());
}

// BMOVE source, target, count
void MoveBytes(Cursors& cursors) {
  const auto [source, target, count] = cursors.PopArguments<3, uint32_t>();
  const uint16_t bytes = LowWord(count);
  std::memmove(Access(target, bytes), Access(source, bytes), bytes);
}

// MEMBFILL address, byte count, value; and the same for words and longs.
template <typename Value>
void Fill(Cursors& cursors) {
  const auto [address, count, value] = cursors.PopArguments<3, uint32_t>();
  const uint32_t bytes = count - count % sizeof(Value);
  uint8_t* target = Access(address, bytes);
  for (size_t i = 0; i < bytes; i += sizeof(Value)) {
    Store<Value>(target + i, static_cast<Value>(value));
  }
}

// MEMAND source, target, count; and the same for OR and XOR. Ranges that overlap show that it goes
// upward word by word.
template <typename Operation>
void Combine(Cursors& cursors) {
  const auto [source, target, bytes] = cursors.PopArguments<3, uint32_t>();
  const uint8_t* from = Access(source, bytes);
  uint8_t* to = Access(target, bytes);
  size_t i = 0;
  for (; i + 1 < bytes; i += 2) {
    Store<uint16_t>(to + i, LowWord(Operation{}(Load<uint16_t>(to + i), Load<uint16_t>(from + i))));
  }
  if (i < bytes) to[i] = static_cast<uint8_t>(Operation{}(to[i], from[i]));
}

// MALLOC(bytes); for a negative number, the free memory.
void Allocate(Cursors& cursors) {
  const int32_t bytes = cursors.PopLong();
  if (bytes < 0) return cursors.PushLong(GetFreeSpace(0));
  const MemoryHandle block = GlobalAlloc(GMEM_FIXED, ParagraphsFor(bytes) * kParagraphBytes);
  if (!block) RaiseError(ERR_EXEC_FORMAT);
  cursors.PushAddress(GlobalLock(block));
}

// MFREE(address) gives 0 for success, so it must not give a null handle back.
void Free(Cursors& cursors) {
  const MemoryHandle block(SelectorOf(cursors.PopAddress()));
  cursors.PushLong(block ? GlobalFree(block).value : -1);
}

// MSHRINK(address, bytes) gives 0 for failure.
void Shrink(Cursors& cursors) {
  const auto [address, bytes] = cursors.PopArguments<2, uint32_t>();
  cursors.PushLong(GlobalReAlloc(MemoryHandle(SelectorOf(address)), bytes, 0).value);
}

}  // namespace

void runtime::InstallMemoryStatements(HandlerTable& table) {
  // Programs can know the selectors of these two without having asked for them.
  RefreshBiosData();
  CurrentDataSegment();
  table.Add({
      {TK_PEEK_BYTE, Peek<uint8_t>},
      {TK_PEEK_WORD, Peek<int16_t>},
      {TK_PEEK_CARD, Peek<uint16_t>},
      {TK_PEEK_LONG, Peek<int32_t>},
      {TK_PEEK_SINGLE, PeekSingle},
      {TK_PEEK_DOUBLE, PeekDouble},
      {TK_POKE_BYTE, Poke<uint8_t>},
      {TK_POKE_WORD, Poke<uint16_t>},
      {TK_POKE_LONG, Poke<int32_t>},
      {TK_POKE_SINGLE, PokeSingle},
      {TK_POKE_DOUBLE, PokeDouble},
      {TK_BMOVE, MoveBytes},
      {TK_MEMBFILL, Fill<uint8_t>},
      {TK_MEMWFILL, Fill<uint16_t>},
      {TK_MEMLFILL, Fill<uint32_t>},
      {TK_MEMAND, Combine<std::bit_and<>>},
      {TK_MEMOR, Combine<std::bit_or<>>},
      {TK_MEMXOR, Combine<std::bit_xor<>>},
      {TK_MALLOC, Allocate},
      {TK_MFREE, Free},
      {TK_MSHRINK, Shrink},
  });
}

}  // namespace zem
