// Storing strings: into variables, into a part of one, and into memory.

#include <algorithm>

#include "common/far_blocks.h"
#include "common/variable_storage.h"
#include "strings/handler_groups.h"
#include "strings/string_stack.h"

namespace zem::strings {
namespace {

template <typename Storage>
FarAddress NextVariable(Cursors& cursors) {
  return Storage::template Operand<StringDescriptor>(cursors).Address();
}

// SWAP a$, b$
template <typename Storage>
void SwapVariables(Cursors& cursors) {
  const FarAddress first = NextVariable<Storage>(cursors);
  SwapVariableDescriptors(first, NextVariable<Storage>(cursors));
}

// SWAP a$(i), b$
void SwapReferences(Cursors& cursors) {
  const FarAddress second = cursors.PopAddress();
  SwapVariableDescriptors(cursors.PopAddress(), second);
}

enum class Alignment { Left, Right };

// LSET a$ = b$ and RSET a$ = b$
template <Alignment kAlignment>
void SetAligned(Cursors& cursors) {
  std::string_view text = PopStringView(cursors);
  const std::span<char> target = CharactersOf(cursors.PopAddress());
  text = text.substr(0, target.size());
  const size_t blanks = target.size() - text.size();
  const bool isLeft = kAlignment == Alignment::Left;
  MoveCharacters(target.data() + (isLeft ? 0 : blanks), text);
  std::fill_n(target.data() + (isLeft ? text.size() : 0), blanks, ' ');
}

// MID$(a$, position, n) = b$
void AssignMid(Cursors& cursors) {
  const std::string_view text = PopStringView(cursors);
  const auto [position, count] = cursors.PopArguments<2, uint16_t>();
  const std::span<char> target = CharactersOf(cursors.PopAddress());
  const size_t first = position == 0 ? 0 : position - 1;
  if (first >= target.size()) return;
  MoveCharacters(&target[first], text.substr(0, std::min<size_t>(count, target.size() - first)));
}

// CHAR{address} = a$ and POKE$ address, a$
template <bool kTerminated>
void StoreInMemory(Cursors& cursors) {
  const std::string_view text = PopStringView(cursors);
  const auto length = static_cast<uint32_t>(text.size() + (kTerminated ? 1 : 0));
  const std::span<uint8_t> target = LoadCheckedFarPointer(cursors.PopAddress(), length);
  std::memmove(target.data(), text.data(), text.size());
  if (kTerminated) target.back() = 0;
}

// V:a$
void FnCharacterAddress(Cursors& cursors) {
  cursors.PushAddress(cursors.AddressOf(PopStringView(cursors).data()));
}

// FRE()
void FnFree(Cursors& cursors) {
  cursors.PushLong(static_cast<int32_t>(FreeStringBytes()));
}

// FRE(0)
void FnCollectAndFree(Cursors& cursors) {
  CompactStrings(0);
  FnFree(cursors);
}

}  // namespace

void InstallStringStatements(HandlerTable& table) {
  table.Add({
      {TK_VAR_STR_SWAP, SwapVariables<GlobalStorage>},
      {TK_LOCAL_STR_SWAP, SwapVariables<EitherStorage>},
      {TK_REF_STR_SWAP, SwapReferences},
      {TK_LSET, SetAligned<Alignment::Left>},
      {TK_RSET, SetAligned<Alignment::Right>},
      {TK_MID_ASSIGN, AssignMid},
      {TK_CHAR_MEM_SET, StoreInMemory<true>},
      {TK_POKE_STR, StoreInMemory<false>},
      {TK_STR_ADDR, FnCharacterAddress},
      {TK_STR_ADDR_LOCAL, FnCharacterAddress},
      {TK_FRE, FnFree},
      {TK_FRE0, FnCollectAndFree},
  });
}

}  // namespace zem::strings
