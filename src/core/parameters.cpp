#include "core/parameters.h"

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

void BindStringParameter(Cursors& cursors) {
  const Argument argument = PopArgument(cursors);
  if (argument.typeCode != kStringArgument && argument.typeCode != kStringVariable) {
    RaiseError(ERR_PARAMETER_MISMATCH);
  }
  AssignString(BindStringCell(cursors), argument.slot.Address());
}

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

void BindArray(Cursors& cursors) {
  const uint8_t* cell = cursors.controlTop + cursors.NextOperand<int16_t>();
  BindArrayParameter(cursors, cursors.AddressOf(cell));
  gLineValueTop = OffsetOfPointer(cursors.valueTop);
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

void InstallParameterHandlers(HandlerTable& table) {
  table.Add({
      {TK_LOCAL_DECL_STR, DeclareLocalString},
      {TK_PARAM_STR, BindStringParameter},
      {TK_PARAM_VAR_STR, BindVarStringParameter},
      {TK_PARAM_ARRAY, BindArray},
  });
}

}  // namespace zem::core
