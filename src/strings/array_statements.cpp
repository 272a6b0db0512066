// The statements and functions that take an array as a whole.

#include <algorithm>

#include "strings/array_access.h"
#include "strings/data_blocks.h"
#include "strings/handler_groups.h"

namespace zem::strings {
namespace {

// The cast holds only while the scalar classes are numbered in the order of ArrayElementType.
template <typename Value>
constexpr auto kTypeOf = static_cast<ArrayElementType>(kClassOf<Value>);

// DIM a(bound)
template <typename Value>
void DimOne(Cursors& cursors) {
  const int32_t bound = cursors.PopLong();
  // A span of one bound makes DimArray store a 32-bit count, so a single dimension may exceed
  // 65535 elements.
  DimArray(NextArray<Value>(cursors).Address(), kTypeOf<Value>, {&bound, 1});
}

// DIM a(bound, bound, ...)
template <typename Value>
void DimSeveral(Cursors& cursors) {
  // The array operand comes before the count word in the token stream, so these two reads must
  // keep their order.
  const FarAddress descriptor = NextArray<Value>(cursors).Address();
  const uint16_t count = cursors.NextWord();
  // Has to come before the loop, which would otherwise write past the end of `bounds`.
  if (count > kMaxDimensions) RaiseError(ERR_DIM_TOO_LARGE);
  std::array<int32_t, kMaxDimensions> bounds;
  // The last bound is on top of the stack, so the array fills from its end: DIM a(2, 5) pops 5
  // into bounds[1] and then 2 into bounds[0].
  for (int i = count; i-- > 0;) bounds[i] = cursors.PopLong();
  DimArray(descriptor, kTypeOf<Value>, {bounds.data(), count});
}

// ERASE a()
template <typename Value>
void Erase(Cursors& cursors) {
  // An array that is not dimensioned passes without an error, since FreeArrayData just returns.
  FreeArrayData(NextArray<Value>(cursors).Address(), kTypeOf<Value>);
}

// a()
template <typename Value>
void PushWholeArray(Cursors& cursors) {
  const FarAddress descriptor = NextArray<Value>(cursors).Address();
  // The slot refers to the descriptor and not to the data. Its detail carries the element type,
  // which the descriptor itself does not record.
  cursors.Push().SetAddress(descriptor, static_cast<uint8_t>(kTypeOf<Value>));
}

/// array -- array copy copy: an argument carries its descriptor as it was at the call.
void PushArrayArgument(Cursors& cursors) {
  // Must be read before the pushes, which put another slot on top.
  const FarAddress descriptor = cursors.Top().Address();
  // The two halves land in neighbouring slots in memory order, so BindArrayParameter can load them
  // as one ArrayDescriptor.
  cursors.Push().Set<uint64_t>(ReadFar<uint64_t>(descriptor));
  cursors.Push().Set<uint64_t>(ReadFar<uint64_t>(descriptor + sizeof(uint64_t)));
}

// DIM?(a())
void FnElementCount(Cursors& cursors) {
  cursors.PushLong(static_cast<int32_t>(ArrayElementCount(cursors.PopAddress())));
}

// T follows from the value passed in, so each caller must pass exactly the element type. An array
// that is not dimensioned gives an empty span, and nothing is written.
template <typename T>
void Fill(const ArrayView& array, T value) {
  const std::span<T> elements = array.Elements<T>();
  std::fill(elements.begin(), elements.end(), value);
}

// ARRAYFILL a(), value
void CmdArrayFill(Cursors& cursors) {
  const ValueSlot value = cursors.Pop();
  const ArrayView array = PopArray(cursors);
  switch (array.Type()) {
    case ArrayElementType::Float:
      return Fill(array, value.Double());
    case ArrayElementType::Long:
      return Fill(array, value.Long());
    case ArrayElementType::Bool:
      // One byte holds eight elements, so a true value sets all its bits. Unused bits in the last
      // byte are set too.
      return Fill<uint8_t>(array, value.Long() != 0 ? 0xFF : 0);
    case ArrayElementType::Word:
      return Fill(array, value.Get<int16_t>());
    case ArrayElementType::Byte:
      return Fill(array, value.Get<uint8_t>());
    case ArrayElementType::String:
      RaiseError(ERR_ARRAY_TYPE);
  }
}

// SWAP a(), b(). The elements stay where they are, so strings keep their owners.
void CmdSwapArrays(Cursors& cursors) {
  const ValueSlot second = cursors.Pop();
  const ValueSlot first = cursors.Pop();
  // The descriptors do not tell their type. Without this test a string name could come to hold
  // numbers, which would then be taken for string descriptors.
  if (first.Detail() != second.Detail()) RaiseError(ERR_ARRAY_TYPE);
  const auto held = ReadFar<ArrayDescriptor>(first.Address());
  WriteFar<ArrayDescriptor>(first.Address(), ReadFar<ArrayDescriptor>(second.Address()));
  WriteFar<ArrayDescriptor>(second.Address(), held);
}

/// A boolean element is one bit. A boolean variable is its whole byte, and its slot has no detail.
class BooleanReference {
 public:
  // An address inside a data block is taken for an array element, and the slot's detail picks its
  // bit. Element 10 has the address of byte 1 and detail 2, so the mask is 4. Any other address
  // keeps the mask 0xFF.
  explicit BooleanReference(const ValueSlot& slot) : byte_(slot.Address()) {
    const std::optional<BlockInfo> block = FindBlock(SelectorOf(slot.Address()));
    if (block && IsDataBlock(block->selector)) mask_ = static_cast<uint8_t>(1 << slot.Detail() % 8);
  }

  bool Get() const { return (byte_ & mask_) != 0; }
  // For an element the other seven bits stay as they are. A variable becomes 0xFF or 0, while Get
  // takes any bit set as true.
  void Set(bool value) { byte_ = static_cast<uint8_t>(value ? byte_ | mask_ : byte_ & ~mask_); }

 private:
  FarRef<uint8_t> byte_;
  uint8_t mask_ = 0xFF;
};

// SWAP a!(i), b!
void SwapBooleans(Cursors& cursors) {
  BooleanReference second(cursors.Pop());
  BooleanReference first(cursors.Pop());
  // Both elements may share a byte. Only the one value is held, and each Set works on the byte as
  // it then is, so the second write keeps what the first one did.
  const bool held = first.Get();
  first.Set(second.Get());
  second.Set(held);
}

// OPTION BASE n
void CmdOptionBase(Cursors& cursors) {
  // Any value but 0 counts as 1. Arrays already dimensioned keep their counts, but their indices
  // shift: an array made by DIM a(10) with base 0 has 11 elements, and they answer to 1 to 11 once
  // the base is 1.
  gOptionBase = cursors.PopLong() != 0 ? 1 : 0;
}

// Adds the four handlers that need the element type at compile time, because their tokens name the
// array directly and no slot carries its type.
template <typename Value>
void InstallFor(HandlerTable& table, TokenId dim, TokenId dimSeveral, TokenId erase,
                TokenId whole) {
  table.Add({
      {dim, DimOne<Value>},
      {dimSeveral, DimSeveral<Value>},
      {erase, Erase<Value>},
      {whole, PushWholeArray<Value>},
  });
}

}  // namespace

void InstallArrayStatements(HandlerTable& table) {
  InstallFor<double>(table, TK_ARR_FLOAT_DIM, TK_ARR_FLOAT_DIM_N, TK_ARR_FLOAT_ERASE,
                     TK_ARR_FLOAT_WHOLE);
  InstallFor<int32_t>(table, TK_ARR_LONG_DIM, TK_ARR_LONG_DIM_N, TK_ARR_LONG_ERASE,
                      TK_ARR_LONG_WHOLE);
  InstallFor<Boolean>(table, TK_ARR_BOOL_DIM, TK_ARR_BOOL_DIM_N, TK_ARR_BOOL_ERASE,
                      TK_ARR_BOOL_WHOLE);
  InstallFor<int16_t>(table, TK_ARR_WORD_DIM, TK_ARR_WORD_DIM_N, TK_ARR_WORD_ERASE,
                      TK_ARR_WORD_WHOLE);
  InstallFor<uint8_t>(table, TK_ARR_BYTE_DIM, TK_ARR_BYTE_DIM_N, TK_ARR_BYTE_ERASE,
                      TK_ARR_BYTE_WHOLE);
  InstallFor<StringDescriptor>(table, TK_ARR_STR_DIM, TK_ARR_STR_DIM_N, TK_ARR_STR_ERASE,
                               TK_ARR_STR_WHOLE);
  // One handler serves all element types here, apart from the string writes and the boolean swap.
  // ARRAYFILL and the array swap learn the type from the slot's detail.
  table.Add({
      {TK_ARR_STR_WRITE, WriteElement<StringDescriptor>},
      {TK_ARR_STR_WRITE_N, WriteElement<StringDescriptor, SeveralIndices>},
      {TK_ARRAY_ARG, PushArrayArgument},
      {TK_DIM_Q, FnElementCount},
      {TK_ARRAYFILL, CmdArrayFill},
      {TK_SWAP_ARRAYS, CmdSwapArrays},
      {TK_REF_BOOL_SWAP, SwapBooleans},
      {TK_OPTION_BASE, CmdOptionBase},
  });
}

}  // namespace zem::strings
