#pragma once

// How a variable token finds its variable. A handler that takes one of these as its Storage serves
// a global token and its local twin alike.

#include "common/cursors.h"
#include "common/name_class.h"

namespace zem {

/// A boolean variable: any byte but 0 is true.
enum class Boolean : uint8_t { False = 0, True = 0xFF };

/// A string variable, element or temporary: the address of the string's block.
struct StringDescriptor {
  FarAddress block;
};

template <typename Value>
inline constexpr NameClass kClassOf = Value::kNoSuchVariable;
template <>
inline constexpr NameClass kClassOf<double> = NameClass::Float;
template <>
inline constexpr NameClass kClassOf<int32_t> = NameClass::Long;
template <>
inline constexpr NameClass kClassOf<Boolean> = NameClass::Bool;
template <>
inline constexpr NameClass kClassOf<int16_t> = NameClass::Word;
template <>
inline constexpr NameClass kClassOf<uint8_t> = NameClass::Byte;
template <>
inline constexpr NameClass kClassOf<StringDescriptor> = NameClass::String;

/// Takes a name operand and returns the element of the value array that it names.
template <typename T>
FarRef<T> NextElement(Cursors& cursors, NameClass nameClass) {
  return FarRef<T>(cursors.memory + cursors.NextWord() + ValueArrayAddress(nameClass));
}

// A variable operand is two words: the element, then the offset of a frame cell from the top of
// the control stack.

struct GlobalStorage {
  template <typename Value>
  static FarRef<Value> Operand(Cursors& cursors) {
    const FarRef<Value> variable = NextElement<Value>(cursors, kClassOf<Value>);
    cursors.SkipWords(1);
    return variable;
  }
};

struct LocalStorage {
  template <typename Value>
  static FarRef<Value> Operand(Cursors& cursors) {
    cursors.SkipWords(1);
    return FarRef<Value>(cursors.controlTop + cursors.NextOperand<int16_t>());
  }
};

/// For the local twins of COPY and SWAP, where a frame offset of 0 marks a side as global.
struct EitherStorage {
  template <typename Value>
  static FarRef<Value> Operand(Cursors& cursors) {
    return Load<int16_t>(cursors.programCounter + 2) == 0 ? GlobalStorage::Operand<Value>(cursors)
                                                          : LocalStorage::Operand<Value>(cursors);
  }
};

}  // namespace zem
