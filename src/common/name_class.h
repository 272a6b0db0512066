#pragma once

// The 23 kinds of names, and where their values lie.

#include <array>
#include <cstdint>

#include "common/fixed_segments.h"

namespace zem {

/// The numbers are a part of the file format.
enum class NameClass : uint8_t {
  Float,
  Long,
  Bool,
  Word,
  Byte,
  String,
  FloatArray,
  LongArray,
  BoolArray,
  WordArray,
  ByteArray,
  StringArray,
  Procedure,
  Type,
  IntField,
  FloatField,
  StringField,
  TypeVariable,
  TypeArray,
  Function,
  StringFunction,
  Label,
  DllFunction,
};

inline constexpr int kNameClassCount = 23;
inline constexpr int kScalarClassCount = 6;

constexpr int IndexOf(NameClass nameClass) {
  return static_cast<int>(nameClass);
}

inline constexpr auto kNameClasses = [] {
  std::array<NameClass, kNameClassCount> classes{};
  for (int i = 0; i < kNameClassCount; ++i) classes[i] = static_cast<NameClass>(i);
  return classes;
}();

constexpr bool IsScalar(NameClass nameClass) {
  return nameClass <= NameClass::String;
}

constexpr bool IsArray(NameClass nameClass) {
  return nameClass >= NameClass::FloatArray && nameClass <= NameClass::StringArray;
}

constexpr NameClass ArrayClassOf(NameClass scalar) {
  return static_cast<NameClass>(IndexOf(scalar) + kScalarClassCount);
}

constexpr NameClass ScalarClassOf(NameClass array) {
  return static_cast<NameClass>(IndexOf(array) - kScalarClassCount);
}

/// A name operand is the name's index shifted left by this: the offset of its element.
constexpr int ElementShift(NameClass nameClass) {
  constexpr uint8_t kShifts[kNameClassCount] = {3, 2, 0, 1, 0, 2, 4, 4, 4, 4, 4, 4,
                                                2, 1, 3, 3, 3, 3, 3, 2, 2, 4, 4};
  return kShifts[IndexOf(nameClass)];
}

constexpr uint32_t ElementBytes(NameClass nameClass) {
  return 1u << ElementShift(nameClass);
}

/// The value array of a class never moves, so the address of a global is a constant plus its
/// operand. The arrays start at different offsets to keep their first elements out of one cache
/// set.
constexpr FarAddress ValueArrayAddress(NameClass nameClass) {
  constexpr int kStagger = 0x140;
  const int index = IndexOf(nameClass);
  return MakeFar(static_cast<Selector>(kValueArraySelector + 2 * index),
                 static_cast<uint16_t>((index + 1) * kStagger));
}

constexpr FarAddress ElementAddress(NameClass nameClass, uint16_t operand) {
  return ValueArrayAddress(nameClass) + operand;
}

/// The number of elements that the class's value array has room for.
uint32_t ValueArrayCount(NameClass nameClass);

/// Keeps the elements that remain; new ones are zero.
void ResizeValueArray(NameClass nameClass, uint32_t count);

/// Sets every element to zero.
void ClearValueArray(NameClass nameClass);

/// Calls visit(address) for every element.
template <typename Visitor>
void ForEachElement(NameClass nameClass, Visitor visit) {
  const uint32_t count = ValueArrayCount(nameClass);
  for (uint32_t i = 0; i < count; ++i) {
    visit(ValueArrayAddress(nameClass) + i * ElementBytes(nameClass));
  }
}

}  // namespace zem
