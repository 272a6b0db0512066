#pragma once

// Handlers for literals, and the templates that make a handler of a plain function on numbers.
// The function's signature says what the slots hold: a double, a long (cut to the parameter's
// type), or, as a result, a truth value.

#include <tuple>
#include <type_traits>

#include "common/cursors.h"
#include "numbers/double_bits.h"

namespace zem::numbers {

template <typename Result, typename... Parameters>
std::tuple<Parameters...> ParametersOf(Result (*)(Parameters...));

template <auto kOperation, size_t kIndex>
using Parameter = std::tuple_element_t<kIndex, decltype(ParametersOf(kOperation))>;

template <typename Number>
inline Number Take(const ValueSlot& slot) {
  if constexpr (std::is_same_v<Number, double>) {
    return slot.Double();
  } else {
    return static_cast<Number>(slot.Long());
  }
}

inline void Put(ValueSlot& slot, double value) {
  slot.SetDouble(value);
}
inline void Put(ValueSlot& slot, int32_t value) {
  slot.SetLong(value);
}
inline void Put(ValueSlot& slot, bool value) {
  slot.SetTruth(value);
}

template <int32_t kValue>
inline void PushValue(Cursors& cursors) {
  cursors.PushLong(kValue);
}

template <typename Literal>
inline void PushLiteral(Cursors& cursors) {
  const auto literal = cursors.NextOperand<Literal>();
  Put(cursors.Push(), literal);
}

/// A double of which the operand is the top word.
inline void PushShortDouble(Cursors& cursors) {
  cursors.PushDouble(DoubleOfBits(uint64_t{cursors.NextWord()} << 48));
}

inline void PushPi(Cursors& cursors) {
  cursors.PushDouble(3.141592653589793);
}

template <auto kOperation>
inline void Nullary(Cursors& cursors) {
  const auto result = kOperation();
  Put(cursors.Push(), result);
}

template <auto kOperation>
inline void Unary(Cursors& cursors) {
  Put(cursors.Top(), kOperation(Take<Parameter<kOperation, 0>>(cursors.Top())));
}

/// top = operation(top, right)
template <auto kOperation>
inline void ApplyToTop(Cursors& cursors, Parameter<kOperation, 1> right) {
  Put(cursors.Top(), kOperation(Take<Parameter<kOperation, 0>>(cursors.Top()), right));
}

template <auto kOperation>
inline void Binary(Cursors& cursors) {
  ApplyToTop<kOperation>(cursors, Take<Parameter<kOperation, 1>>(cursors.Pop()));
}

/// The right operand stands in the code.
template <auto kOperation, typename Constant = Parameter<kOperation, 1>>
inline void WithConstant(Cursors& cursors) {
  ApplyToTop<kOperation>(cursors, cursors.NextOperand<Constant>());
}

/// The right operand is a part of the token's meaning.
template <auto kOperation, int32_t kRight>
inline void WithValue(Cursors& cursors) {
  ApplyToTop<kOperation>(cursors, kRight);
}

template <auto kOperation>
inline void Ternary(Cursors& cursors) {
  const auto third = Take<Parameter<kOperation, 2>>(cursors.Pop());
  const auto second = Take<Parameter<kOperation, 1>>(cursors.Pop());
  Put(cursors.Top(), kOperation(Take<Parameter<kOperation, 0>>(cursors.Top()), second, third));
}

}  // namespace zem::numbers
