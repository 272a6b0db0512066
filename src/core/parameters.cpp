/*
 * Binds the cells of string and array parameters once a procedure has been entered, and gives
 * defaults to parameters whose binding was cut short. An argument is popped as type code and
 * value, while the cell's offset comes from the token stream. The type word above a payload later
 * tells the unwinding code whether the cell has a string to release or a value to write back.
 */
#include "core/parameters.h"

#include "strings/array.h"
#include "strings/array_parameter.h"
#include "strings/string_space.h"

namespace zem::core {
namespace {

constexpr int kStringVariable = IndexOf(NameClass::String);

/// Binds the cell to the empty string and returns its address.
FarAddress BindStringCell(Cursors& cursors) {
  const FarAddress cell = LocalStorage::Operand<StringDescriptor>(cursors).Address();
  const FarAddress typeWord = cell + sizeof(StringDescriptor);
  // A LOCAL inside a loop is executed again and again.
  if (ReadFar<FrameType>(typeWord) == FrameType::String) ReleaseString(cell);
  BindEmptyString(cell);
  WriteFar<FrameType>(typeWord, FrameType::String);
  return cell;
}

void DeclareLocalString(Cursors& cursors) {
  BindStringCell(cursors);
}

// Takes a string value or a string variable; in both cases the slot holds an address.
void BindStringParameter(Cursors& cursors) {
  const Argument argument = PopArgument(cursors);
  if (argument.typeCode != kStringArgument && argument.typeCode != kStringVariable) {
    RaiseError(ERR_PARAMETER_MISMATCH);
  }
  AssignString(BindStringCell(cursors), argument.slot.Address());
}

// The cell holds the string, then the variable's address, then the type word, and WriteStringBack
// steps down through them from the top. Only a variable will do, since RETURN needs somewhere to
// write.
void BindVarStringParameter(Cursors& cursors) {
  const Argument argument = PopArgument(cursors);
  if (argument.typeCode != kStringVariable) RaiseError(ERR_PARAMETER_MISMATCH);
  const FarAddress variable = argument.slot.Address();
  const FarAddress cell = LocalStorage::Operand<StringDescriptor>(cursors).Address();
  BindEmptyString(cell);
  AssignString(cell, variable);
  WriteFar<FarAddress>(cell + sizeof(StringDescriptor), variable);
  WriteFar<FrameType>(cell + sizeof(StringDescriptor) + sizeof variable, FrameType::VarString);
}

// EnterProcedure takes off two slots for each argument, but an array argument has its descriptor
// on the stack as well, so the line's value top must drop by that much more.
void BindArray(Cursors& cursors) {
  const uint8_t* cell = cursors.controlTop + cursors.NextOperand<int16_t>();
  // The type code of the argument lies below the parameter's own array.
  if (cursors.Top(1).Get<int16_t>() >= kScalarClassCount) gLineValueTop -= sizeof(ArrayDescriptor);
  BindArrayParameter(cursors, cursors.AddressOf(cell));
}

/// A VAR cell has room for a plain one: the words that are left over stay empty.
template <typename Value>
void BindIfMissing(Cursors& cursors, bool isVar) {
  // Reading the operand moves the cursors on, so the declaration gets a copy with which to read
  // the same operand again.
  Cursors declaration = cursors;
  const uint8_t* cell = LocalStorage::Operand<Value>(cursors).Bytes();
  const uint8_t* typeWord = cell + kValueBytes<Value> + (isVar ? sizeof(FarAddress) : 0);
  if (Load<FrameType>(typeWord) != FrameType::Empty) return;
  if constexpr (std::is_same_v<Value, StringDescriptor>) {
    DeclareLocalString(declaration);
  } else {
    DeclareLocal<Value>(declaration);
  }
}

/// False, with the cursors left alone, if no parameter stands here.
bool BindNextIfMissing(Cursors& cursors) {
  // In the order of the tokens.
  constexpr std::array kBinders = {BindIfMissing<double>,  BindIfMissing<int32_t>,
                                   BindIfMissing<Boolean>, BindIfMissing<int16_t>,
                                   BindIfMissing<uint8_t>, BindIfMissing<StringDescriptor>};
  Cursors ahead = cursors;
  const TokenId token = TokenOfWord(ahead.NextWord());
  if (IsParameterToken(token)) {
    // Plain and VAR tokens share one table: an offset of 7 gives 7 % 6 = 1, the int32_t binder.
    kBinders[(token - TK_PARAM_FLOAT) % kBinders.size()](ahead, token >= TK_PARAM_VAR_FLOAT);
  } else {
    // An array parameter is only stepped over, both tokens with their operands, and its cell is
    // left as it is.
    if (token < TK_ARR_FLOAT_WHOLE || token > TK_ARR_STR_WHOLE) return false;
    ahead.SkipWords(1);
    if (TokenOfWord(ahead.NextWord()) != TK_PARAM_ARRAY) return false;
    ahead.SkipWords(1);
  }
  cursors = ahead;
  return true;
}

}  // namespace

double ReadArgumentVariable(int typeCode, FarAddress variable) {
  switch (typeCode) {
    case IndexOf(NameClass::Float):
      return ReadFar<double>(variable);
    case IndexOf(NameClass::Long):
      return ReadFar<int32_t>(variable);
    case IndexOf(NameClass::Bool):
      return ReadFar<Boolean>(variable) == Boolean::False ? 0 : -1;
    case IndexOf(NameClass::Word):
      return ReadFar<int16_t>(variable);
    case IndexOf(NameClass::Byte):
      return ReadFar<uint8_t>(variable);
    default:
      RaiseError(ERR_PARAMETER_MISMATCH);
  }
}

// The cursors come by value, so the caller's own position does not move.
void BindMissingParameters(Cursors cursors) {
  while (BindNextIfMissing(cursors)) {
  }
}

void InstallParameterHandlers(HandlerTable& table) {
  table.Add({
      {TK_LOCAL_DECL_STR, DeclareLocalString},
      {TK_PARAM_STR, BindStringParameter},
      {TK_PARAM_VAR_STR, BindVarStringParameter},
      {TK_PARAM_ARRAY, BindArray},
  });
}

}  // namespace zem::core
