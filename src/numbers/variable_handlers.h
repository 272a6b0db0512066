#pragma once

// Handlers for numeric variables. Value is the variable's type, and Storage says where it is found.

#include "common/variable_storage.h"
#include "numbers/operator_handlers.h"

namespace zem::numbers {

/// The Storage of the reference tokens: the variable's address is on the value stack.
struct Referenced {
  template <typename Value>
  static FarRef<Value> Operand(Cursors& cursors) {
    return cursors.At<Value>(cursors.PopAddress());
  }
};

/// What the value stack holds for a variable of the type.
template <typename Value>
using Widened = std::conditional_t<std::is_same_v<Value, double>, double, int32_t>;

template <typename Value, typename Storage>
inline void PushVariable(Cursors& cursors) {
  const Value value = Storage::template Operand<Value>(cursors);
  if constexpr (std::is_same_v<Value, Boolean>) {
    cursors.PushTruth(value != Boolean::False);
  } else {
    Put(cursors.Push(), value);
  }
}

template <typename Value, typename Storage>
inline void PushVariableAddress(Cursors& cursors) {
  cursors.PushAddress(cursors.AddressOf(Storage::template Operand<Value>(cursors).Bytes()));
}

template <typename Value, typename Storage>
inline void StoreVariable(Cursors& cursors) {
  const auto value = Take<Value>(cursors.Pop());
  Storage::template Operand<Value>(cursors) = value;
}

template <typename Value, typename Storage, int kValue>
inline void SetVariable(Cursors& cursors) {
  Storage::template Operand<Value>(cursors) = static_cast<Value>(kValue);
}

/// The constant stands before the variable, and that of a byte takes a word.
template <typename Value, typename Storage>
inline void SetVariableToConstant(Cursors& cursors) {
  using Constant = std::conditional_t<sizeof(Value) == 1, uint16_t, Value>;
  const auto value = static_cast<Value>(cursors.NextOperand<Constant>());
  Storage::template Operand<Value>(cursors) = value;
}

template <typename Value, typename Storage>
inline void CopyVariable(Cursors& cursors) {
  const Value value = Storage::template Operand<Value>(cursors);
  Storage::template Operand<Value>(cursors) = value;
}

template <typename Value, typename Storage>
inline void SwapVariables(Cursors& cursors) {
  FarRef<Value> first = Storage::template Operand<Value>(cursors);
  FarRef<Value> second = Storage::template Operand<Value>(cursors);
  const Value value = first;
  first = second;
  second = value;
}

/// variable = operation(variable, arguments...), wrapping in the variable's width.
template <typename Value, typename Storage, auto kOperation, auto... kArguments>
inline void StepVariable(Cursors& cursors) {
  FarRef<Value> variable = Storage::template Operand<Value>(cursors);
  variable = static_cast<Value>(kOperation(variable.Get(), kArguments...));
}

/// variable = operation(variable, top), wrapping in the variable's width.
template <typename Value, typename Storage, auto kOperation>
inline void UpdateVariable(Cursors& cursors) {
  const auto right = Take<Widened<Value>>(cursors.Pop());
  FarRef<Value> variable = Storage::template Operand<Value>(cursors);
  variable = static_cast<Value>(kOperation(static_cast<Widened<Value>>(variable.Get()), right));
}

/// The same for an element of a boolean array, which is one bit.
template <auto kOperation>
inline void UpdateBit(Cursors& cursors) {
  const int32_t right = cursors.PopLong() != 0 ? -1 : 0;
  const ValueSlot& reference = cursors.Pop();
  const int mask = 1 << (reference.Detail() & 7);
  FarRef<uint8_t> byte = cursors.At<uint8_t>(reference.Address());
  byte = static_cast<uint8_t>((byte & ~mask) | (kOperation(byte, right) & mask));
}

/// v += x computes x + v. In software the order decides the sign of a sum of zeros.
template <typename Engine>
inline double AddTo(double variable, double x) {
  return Engine::Add(x, variable);
}

}  // namespace zem::numbers
