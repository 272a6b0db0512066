/*
 * Holds the slow paths of the inline arithmetic: the general remainder, and the noting and raising
 * of exceptions.
 */
#include "numbers/coprocessor_engine.h"

namespace zem {
namespace {

bool IsWhole(double x) {
  return !IsBeyondFractions(x) && static_cast<double>(static_cast<int64_t>(x)) == x;
}

}  // namespace

double Coprocessor::ModuloOfAny(double a, double b) {
  if (IsWhole(a) && IsWhole(b) && b != 0) {
    const int64_t remainder = static_cast<int64_t>(a) % static_cast<int64_t>(b);
    // The integer remainder of -4 and 2 has no sign; copysign makes it -0, as fmod does.
    return Checked(std::copysign(static_cast<double>(remainder), a));
  }
  return Checked(std::fmod(a, b), a, b);
}

void Coprocessor::NoteException(double result, double a, double b) {
  flags_ |= ExceptionOf(result, a, b);
  // Every magnitude reaches a limit of 0, so the next limit test catches the flag.
  if (flags_ != kNone) resultLimit_ = longLimit_ = 0;
}

void Coprocessor::Raise(unsigned flags) {
  Reset();
  if (flags & kInvalid) RaiseError(ERR_DOMAIN);
  RaiseError(flags & kZeroDivide ? ERR_DIVISION_BY_ZERO : ERR_OVERFLOW);
}

}  // namespace zem
