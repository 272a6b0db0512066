#pragma once

// The operations on longs, for the handlers and for the optimiser. They wrap without an error.

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "common/error.h"

namespace zem {

constexpr int32_t AddLong(int32_t a, int32_t b) {
  return static_cast<int32_t>(int64_t{a} + b);
}
constexpr int32_t SubtractLong(int32_t a, int32_t b) {
  return static_cast<int32_t>(int64_t{a} - b);
}
constexpr int32_t MultiplyLong(int32_t a, int32_t b) {
  return static_cast<int32_t>(int64_t{a} * b);
}
constexpr int32_t NegateLong(int32_t a) {
  return SubtractLong(0, a);
}
constexpr int32_t AbsLong(int32_t a) {
  return a < 0 ? NegateLong(a) : a;
}
constexpr int32_t SignOfLong(int32_t a) {
  return (a > 0) - (a < 0);
}
constexpr int32_t MinLong(int32_t a, int32_t b) {
  return b < a ? b : a;
}
constexpr int32_t MaxLong(int32_t a, int32_t b) {
  return b > a ? b : a;
}

// The host traps when the smallest long is divided by -1, so that divisor is kept from it.

inline int32_t LongDivide(int32_t a, int32_t b) {
  if (b == 0) RaiseError(ERR_DIVISION_BY_ZERO);
  return b == -1 ? NegateLong(a) : a / b;
}

inline int32_t LongModulo(int32_t a, int32_t b) {
  if (b == 0) RaiseError(ERR_DIVISION_BY_ZERO);
  return b == -1 ? 0 : a % b;
}

constexpr int32_t NotLong(int32_t a) {
  return ~a;
}
constexpr int32_t AndLong(int32_t a, int32_t b) {
  return a & b;
}
constexpr int32_t OrLong(int32_t a, int32_t b) {
  return a | b;
}
constexpr int32_t XorLong(int32_t a, int32_t b) {
  return a ^ b;
}
constexpr int32_t EqvLong(int32_t a, int32_t b) {
  return ~(a ^ b);
}
constexpr int32_t ImpLong(int32_t a, int32_t b) {
  return ~a | b;
}

// Width is int32_t, int16_t or uint8_t: the operation works on that many low bits, and its result
// is widened as a variable of that type would be. Counts and bit numbers are taken modulo 32.

template <typename Width>
constexpr int32_t NarrowLong(int32_t a) {
  return static_cast<Width>(a);
}

template <typename Width>
inline int32_t DivideNarrow(int32_t a, int32_t b) {
  return static_cast<Width>(LongDivide(static_cast<Width>(a), static_cast<Width>(b)));
}

template <typename Width>
constexpr int32_t ShiftLeft(int32_t a, int32_t count) {
  return static_cast<Width>(static_cast<uint32_t>(a) << (count & 31));
}

template <typename Width>
constexpr int32_t ShiftRight(int32_t a, int32_t count) {
  return static_cast<Width>(static_cast<std::make_unsigned_t<Width>>(a) >> (count & 31));
}

template <typename Width>
constexpr int32_t RotateLeft(int32_t a, int32_t count) {
  return static_cast<Width>(std::rotl(static_cast<std::make_unsigned_t<Width>>(a), count & 31));
}

template <typename Width>
constexpr int32_t RotateRight(int32_t a, int32_t count) {
  return static_cast<Width>(std::rotr(static_cast<std::make_unsigned_t<Width>>(a), count & 31));
}

constexpr int32_t SwapHalves(int32_t a) {
  return RotateLeft<int32_t>(a, 16);
}
constexpr int32_t JoinHalves(int32_t high, int32_t low) {
  return ShiftLeft<int32_t>(high, 16) | (low & 0xFFFF);
}

constexpr int32_t SetBit(int32_t a, int32_t bit) {
  return a | ShiftLeft<int32_t>(1, bit);
}
constexpr int32_t ClearBit(int32_t a, int32_t bit) {
  return a & ~ShiftLeft<int32_t>(1, bit);
}
constexpr int32_t ChangeBit(int32_t a, int32_t bit) {
  return a ^ ShiftLeft<int32_t>(1, bit);
}
constexpr bool TestBit(int32_t a, int32_t bit) {
  return (a & ShiftLeft<int32_t>(1, bit)) != 0;
}
constexpr bool IsOdd(int32_t a) {
  return (a & 1) != 0;
}
constexpr bool IsEven(int32_t a) {
  return (a & 1) == 0;
}

constexpr bool EqualLong(int32_t a, int32_t b) {
  return a == b;
}
constexpr bool NotEqualLong(int32_t a, int32_t b) {
  return a != b;
}
constexpr bool LessLong(int32_t a, int32_t b) {
  return a < b;
}
constexpr bool LessOrEqualLong(int32_t a, int32_t b) {
  return a <= b;
}
constexpr bool GreaterLong(int32_t a, int32_t b) {
  return a > b;
}
constexpr bool GreaterOrEqualLong(int32_t a, int32_t b) {
  return a >= b;
}

/// BOUND: x itself, or ERR_BOUND.
inline int32_t Bound(int32_t x, int32_t low, int32_t high) {
  if (x < low || x > high) RaiseError(ERR_BOUND);
  return x;
}

template <typename Width>
inline int32_t BoundTo(int32_t x) {
  return Bound(x, std::numeric_limits<Width>::min(), std::numeric_limits<Width>::max());
}

/// SCALE: a x b / c, which must fit a word again.
inline int32_t Scale(int16_t a, int16_t b, int16_t c) {
  const int32_t quotient = LongDivide(a * b, c);
  if (quotient != static_cast<int16_t>(quotient)) RaiseError(ERR_OVERFLOW);
  return quotient;
}

}  // namespace zem
