#include "numbers/coprocessor_engine.h"

namespace zem {
namespace {

bool IsSignalling(double x) {
  constexpr uint64_t kQuietBit = kHiddenBit >> 1;
  return std::isnan(x) && (BitsOf(x) & kQuietBit) == 0;
}

bool IsWhole(double x) {
  return !IsBeyondFractions(x) && static_cast<double>(static_cast<int64_t>(x)) == x;
}

}  // namespace

double Coprocessor::Modulo(double a, double b) {
  // Most operands are whole numbers, and fmod is slow.
  if (IsWhole(a) && IsWhole(b) && b != 0) {
    const int64_t remainder = static_cast<int64_t>(a) % static_cast<int64_t>(b);
    return Checked(std::copysign(static_cast<double>(remainder), a));
  }
  return Checked(std::fmod(a, b), a, b);
}

void Coprocessor::SetFlag(Flag flag) {
  flags_ |= flag;
  resultLimit_ = 0;
  longLimit_ = 0;
}

// An infinity or a quiet NaN that was an operand already passes through without an exception.
void Coprocessor::NoteException(double result, double a, double b) {
  if (std::isnan(result)) {
    const bool passedThrough = std::isnan(a) || std::isnan(b);
    if (!passedThrough || IsSignalling(a) || IsSignalling(b)) SetFlag(kInvalid);
  } else if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
    SetFlag(b == 0 ? kZeroDivide : kOverflow);
  }
}

double Coprocessor::CheckSlowly(double result, double a, double b) {
  NoteException(result, a, b);
  return Checked(result);
}

int32_t Coprocessor::ToLongSlowly(double x) {
  const double whole = Truncate(x);
  if (!(whole >= INT32_MIN && whole <= INT32_MAX)) SetFlag(kInvalid);
  return static_cast<int32_t>(Checked(whole));
}

void Coprocessor::RaisePending() {
  const uint8_t flags = flags_;
  Reset();
  if (flags & kInvalid) RaiseError(ERR_DOMAIN);
  RaiseError(flags & kZeroDivide ? ERR_DIVISION_BY_ZERO : ERR_OVERFLOW);
}

}  // namespace zem
