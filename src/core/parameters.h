#pragma once

// Binding the cells of parameters and LOCAL variables. A cell is its payload with its type above
// it.

#include <cmath>

#include "common/handler_table.h"
#include "common/variable_storage.h"
#include "core/flow.h"

namespace zem::core {

/// A call pushes a type code over each argument: one of these, or the NameClass of the variable
/// whose address it has pushed.
inline constexpr int kNumberArgument = -1;
inline constexpr int kStringArgument = -2;

template <typename Value>
inline constexpr FrameType kValueCell = sizeof(Value) == 8   ? FrameType::Float
                                        : sizeof(Value) == 4 ? FrameType::Long
                                                             : FrameType::Word;

/// A byte takes a whole word of its cell.
template <typename Value>
inline constexpr size_t kValueBytes = std::max(sizeof(Value), sizeof(uint16_t));

template <typename Value>
void BindValueCell(Cursors& cursors, Value value) {
  FarRef<Value> cell = LocalStorage::Operand<Value>(cursors);
  if constexpr (sizeof(Value) == 1) Store<uint16_t>(cell.Bytes(), 0);
  cell = value;
  Store<FrameType>(cell.Bytes() + kValueBytes<Value>, kValueCell<Value>);
}

template <typename Value>
void DeclareLocal(Cursors& cursors) {
  BindValueCell(cursors, Value{});
}

struct Argument {
  int typeCode;
  const ValueSlot& slot;
};

inline Argument PopArgument(Cursors& cursors) {
  const auto typeCode = static_cast<int16_t>(cursors.PopLong());
  return {typeCode, cursors.Pop()};
}

/// The value of a numeric variable of any class. Raises ERR_PARAMETER_MISMATCH for other codes.
double ReadArgumentVariable(int typeCode, FarAddress variable);

/// Narrowing keeps the low bits.
template <typename Value>
Value ConvertArgument(double number) {
  if constexpr (std::is_same_v<Value, double>) {
    return number;
  } else if constexpr (std::is_same_v<Value, Boolean>) {
    return std::bit_cast<uint64_t>(number) != 0 ? Boolean::True : Boolean::False;
  } else {
    if (!(std::fabs(number) < 0x1p31)) [[unlikely]] {
      RaiseError(ERR_OVERFLOW);
    }
    return static_cast<Value>(static_cast<int32_t>(number));
  }
}

template <typename Value>
Value ValueOfArgument(const Cursors& cursors, Argument argument) {
  if (argument.typeCode == kNumberArgument) return ConvertArgument<Value>(argument.slot.Double());
  const FarAddress variable = argument.slot.Address();
  if (argument.typeCode == IndexOf(kClassOf<Value>)) return cursors.At<Value>(variable);
  if constexpr (std::is_integral_v<Value>) {
    // Not by way of a double: the lowest long would not come back from one.
    if (argument.typeCode == IndexOf(NameClass::Long)) {
      return static_cast<Value>(cursors.At<int32_t>(variable).Get());
    }
  }
  return ConvertArgument<Value>(ReadArgumentVariable(argument.typeCode, variable));
}

template <typename Value>
void BindValueParameter(Cursors& cursors) {
  BindValueCell(cursors, ValueOfArgument<Value>(cursors, PopArgument(cursors)));
}

/// The value is copied in now and written back by RETURN, so the body treats it like any local.
template <typename Value, FrameType kCell>
void BindVarParameter(Cursors& cursors) {
  const Argument argument = PopArgument(cursors);
  if (argument.typeCode != IndexOf(kClassOf<Value>)) RaiseError(ERR_PARAMETER_MISMATCH);
  const FarAddress variable = argument.slot.Address();
  FarRef<Value> cell = LocalStorage::Operand<Value>(cursors);
  cell = cursors.At<Value>(variable);
  Store<FarAddress>(cell.Bytes() + kValueBytes<Value>, variable);
  Store<FrameType>(cell.Bytes() + kValueBytes<Value> + sizeof variable, kCell);
}

/// After an error among the parameters, RESUME leads into the body all the same. If the cursors
/// stand at the start of a body, this makes each parameter that got no value a fresh LOCAL.
void BindMissingParameters(Cursors cursors);

void InstallParameterHandlers(HandlerTable& table);

}  // namespace zem::core
