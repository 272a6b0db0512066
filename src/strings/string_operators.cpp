// Joining, comparing and searching strings.

#include <algorithm>
#include <functional>

#include "common/variable_storage.h"
#include "strings/handler_groups.h"
#include "strings/string_access.h"

namespace zem::strings {
namespace {

/// Whether the next token stores into that variable. The cursors are a copy.
bool IsAssignedNext(Cursors cursors, FarAddress descriptor) {
  switch (TokenOfWord(cursors.NextWord())) {
    case TK_VAR_STR_ASSIGN:
      return GlobalStorage::Operand<StringDescriptor>(cursors).Address() == descriptor;
    case TK_LOCAL_STR_ASSIGN:
      return LocalStorage::Operand<StringDescriptor>(cursors).Address() == descriptor;
    default:
      return false;
  }
}

/// Lets the newest block grow where it is; false if the string has another, or there is no room.
bool AppendInPlace(FarAddress descriptor, std::string_view tail) {
  const FarAddress block = BlockOf(descriptor);
  const uint32_t oldLength = LengthOf(block);
  const uint32_t length = oldLength + static_cast<uint32_t>(tail.size());
  if (!IsLastBlock(block) || block + BlockBytes(length) >= gAllocator.limit) return false;
  MoveCharacters(BlockCharacters(block) + oldLength, tail);
  LengthOf(block) = static_cast<uint16_t>(length);
  gAllocator.fill = block + BlockBytes(length);
  gAllocator.reusedBytes += BlockBytes(oldLength);
  return true;
}

/// The tail may lie in a block that was just released, and the head in one that is in use.
FarAddress Join(std::string_view head, std::string_view tail) {
  const auto length = static_cast<uint32_t>(head.size() + tail.size());
  if (!HasRoomFor(BlockBytes(length))) return TempStringSlowly(std::string(head).append(tail));
  const FarAddress result = TakeTempDescriptor();
  char* characters = BlockCharacters(gAllocator.fill);
  MoveCharacters(characters + head.size(), tail);
  MoveCharacters(characters, head);
  ClaimBlock(result, length);
  return result;
}

// a$ + b$
void Concatenate(Cursors& cursors) {
  const FarAddress right = cursors.PopAddress();
  const FarAddress left = cursors.Top().Address();
  const std::string_view head = TextOf(left);
  const std::string_view tail = TextOf(right);
  if (head.empty()) {
    ReleaseTempString(left);
    return cursors.Top().SetAddress(right);
  }
  ReleaseTempString(right);
  if (tail.empty()) return;
  CheckLength(head.size() + tail.size());

  // In a$ = a$ + b$ the old value is not needed again, so building a text takes linear time.
  const bool mayChangeLeft = IsTempString(left) || IsAssignedNext(cursors, left);
  if (mayChangeLeft && AppendInPlace(left, tail)) return;
  cursors.Top().SetAddress(Join(head, tail));
  ReleaseTempString(left);
}

/// MIN and MAX: the left string if the relation holds, else the right one.
template <typename Relation>
void Choose(Cursors& cursors) {
  const FarAddress right = cursors.PopAddress();
  const FarAddress left = cursors.PopAddress();
  const bool takeLeft = Relation{}(Order(TextOf(left), TextOf(right)), 0);
  ReleaseTempString(takeLeft ? right : left);
  cursors.PushAddress(takeLeft ? left : right);
}

void PushPosition(Cursors& cursors, size_t index) {
  cursors.PushLong(index == std::string_view::npos ? 0 : static_cast<int32_t>(index + 1));
}

// INSTR(a$, b$, start)
void FnInstr(Cursors& cursors) {
  const auto start = static_cast<int16_t>(cursors.PopLong());
  const std::string_view wanted = PopStringView(cursors);
  const std::string_view text = PopStringView(cursors);
  if (wanted.empty() || start < 0) return cursors.PushLong(0);
  PushPosition(cursors, text.find(wanted, start == 0 ? 0 : start - 1));
}

// RINSTR(a$, b$, start): the last match that ends before position start.
void FnReverseInstr(Cursors& cursors) {
  const auto start = static_cast<uint16_t>(cursors.PopLong());
  const std::string_view wanted = PopStringView(cursors);
  const std::string_view text = PopStringView(cursors);
  if (wanted.empty() || start == 0) return cursors.PushLong(0);
  PushPosition(cursors, text.substr(0, start - 1).rfind(wanted));
}

}  // namespace

void InstallStringOperators(HandlerTable& table) {
  table.Add({
      {TK_CONCAT, Concatenate},
      {TK_MIN_STR, Choose<std::less<>>},
      {TK_MAX_STR, Choose<std::greater_equal<>>},
      {TK_INSTR, FnInstr},
      {TK_RINSTR, FnReverseInstr},
  });
}

}  // namespace zem::strings
