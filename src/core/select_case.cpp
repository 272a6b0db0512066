#include "core/select_case.h"

#include "common/variable_storage.h"
#include "core/flow.h"
#include "strings/string_stack.h"

// The items of a CASE list are never executed: SELECT reads them where they stand. No fused run
// begins at an item or at one of the marks.

namespace zem::core {
namespace {

TokenId PeekToken(const Cursors& cursors) {
  return Load<TokenId>(cursors.programCounter);
}

bool AcceptToken(Cursors& cursors, TokenId token) {
  if (PeekToken(cursors) != token) return false;
  cursors.SkipWords(1);
  return true;
}

int32_t ReadItemOperand(Cursors& cursors, TokenId token) {
  switch (token) {
    case TK_LIT_LONG_0 ... TK_LIT_LONG_3:
      return token - TK_LIT_LONG_0;
    case TK_LIT_LONG_4 ... TK_LIT_LONG_8:
      return 4 + (token - TK_LIT_LONG_4);
    case TK_LIT_LONG_M1:
      return -1;
    case TK_LIT_LONG_M2 ... TK_LIT_LONG_M4:
      return -2 - (token - TK_LIT_LONG_M2);
    case TK_LIT_LONG:
      return cursors.NextOperand<int32_t>();
    case TK_LIT_WORD:
      return cursors.NextWord();
    case TK_VAR_LONG_PUSH:
      return GlobalStorage::Operand<int32_t>(cursors);
    case TK_VAR_WORD_PUSH:
      return GlobalStorage::Operand<int16_t>(cursors);
    case TK_VAR_BYTE_PUSH:
      return GlobalStorage::Operand<uint8_t>(cursors);
    case TK_LOCAL_LONG_PUSH:
      return LocalStorage::Operand<int32_t>(cursors);
    case TK_LOCAL_WORD_PUSH:
      return LocalStorage::Operand<int16_t>(cursors);
    case TK_LOCAL_BYTE_PUSH:
      return LocalStorage::Operand<uint8_t>(cursors);
    default:
      RaiseError(ERR_RESERVED);
  }
}

int32_t ReadValue(Cursors& cursors) {
  const int32_t value = ReadItemOperand(cursors, cursors.NextOperand<TokenId>());
  // Without the optimiser, a constant's name leaves a conversion there and back.
  if (AcceptToken(cursors, TK_CVT_DOUBLE)) AcceptToken(cursors, TK_CVT_LONG);
  return value;
}

// v | v TO w | v TO | TO w
bool MatchesItem(Cursors& cursors, int32_t selector) {
  if (AcceptToken(cursors, TK_CASE_TO)) return selector <= ReadValue(cursors);
  const int32_t first = ReadValue(cursors);
  if (!AcceptToken(cursors, TK_CASE_TO)) return selector == first;
  const bool isOpen = PeekToken(cursors) == TK_CASE_NEXT_ITEM || PeekToken(cursors) == TK_CASE_BODY;
  return (isOpen || selector <= ReadValue(cursors)) && selector >= first;
}

/// Reads a list up to the operand of its TK_CASE_BODY.
bool MatchesList(Cursors& cursors, int32_t selector) {
  bool matches = false;
  do {
    matches |= MatchesItem(cursors, selector);
  } while (AcceptToken(cursors, TK_CASE_NEXT_ITEM));
  if (!AcceptToken(cursors, TK_CASE_BODY)) RaiseError(ERR_RESERVED);
  return matches;
}

[[gnu::flatten]] void Select(Cursors& running) {
  Cursors cursors = running;  // a copy can live in registers
  const int32_t selector = cursors.PopLong();
  for (;;) {
    const uint16_t nextList = cursors.NextWord();
    // Only spoilt code leads backward, and it would lead round and round.
    if (nextList < OffsetOfPointer(cursors.programCounter)) RaiseError(ERR_RESERVED);
    Jump(cursors, nextList);
    if (AcceptToken(cursors, TK_ENDSELECT)) break;
    if (AcceptToken(cursors, TK_DEFAULT) || MatchesList(cursors, selector)) {
      cursors.SkipWords(1);
      break;
    }
  }
  running = cursors;
}

void ConvertStringSelector(Cursors& cursors) {
  cursors.PushLong(FnBytesToInt(PopStringView(cursors)));
}

// CONT enters the next CASE whatever its list says.
void ContinueIntoNextCase(Cursors& cursors) {
  Cursors ahead = cursors;
  AcceptToken(ahead, TK_LINE);
  if (!AcceptToken(ahead, TK_CASE)) return;
  ahead.SkipWords(1);
  MatchesList(ahead, 0);
  ahead.SkipWords(1);
  cursors = ahead;
}

}  // namespace

void InstallSelectHandlers(HandlerTable& table) {
  table.Add({
      {TK_SELECT, Select},
      {TK_SELECT_STR, ConvertStringSelector},
      {TK_CONT, ContinueIntoNextCase},
  });
}

}  // namespace zem::core
