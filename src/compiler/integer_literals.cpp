/*
 * Turns the digits at the current position into 32-bit values and copies them to the line's text
 * on the way.
 */
#include "compiler/integer_literals.h"

#include "platform/base/text_scanning.h"

namespace zem::compiler {
namespace {

/// Reads digits for as long as the value is below the limit.
uint32_t ScanDigits(LineCompiler& line, int base, uint32_t limit) {
  if (DigitValue(line.Peek()) >= base) line.SyntaxError();
  uint32_t value = 0;
  // The limit is tested before a digit is taken. For hexadecimal it is 2^28, as any smaller value
  // has room for one more digit.
  for (; value < limit && DigitValue(line.Peek()) < base; line.Copy()) {
    value = value * base + DigitValue(line.Peek());
  }
  return value;
}

}  // namespace

int32_t ScanHexLiteral(LineCompiler& line) {
  return static_cast<int32_t>(ScanDigits(line, 16, 1u << 28));
}

int32_t ScanBinaryLiteral(LineCompiler& line) {
  return static_cast<int32_t>(ScanDigits(line, 2, 1u << 31));
}

// X stands for binary here: &X101 is 5, while &H1F and &1F are both 31.
int32_t ScanAmpersandLiteral(LineCompiler& line) {
  const char letter = line.PeekUpper();
  if (letter == 'O' || letter == 'X' || letter == 'H') line.Copy();
  if (letter == 'O') return static_cast<int32_t>(ScanDigits(line, 8, 1u << 30));
  return letter == 'X' ? ScanBinaryLiteral(line) : ScanHexLiteral(line);
}

int32_t ScanDecimalLong(LineCompiler& line) {
  constexpr uint32_t kLargestBeforeADigit = 400'000'000;
  // 4000000009 passes, as its first nine digits make 400000000, and comes out as -294967287.
  // 4000000010 stops at 400000001 with a digit left over, which is an error.
  const uint32_t value = ScanDigits(line, 10, kLargestBeforeADigit + 1);
  if (IsDigit(line.Peek())) line.SyntaxError();
  return static_cast<int32_t>(value);
}

uint16_t ScanCountLiteral(LineCompiler& line) {
  constexpr uint32_t kMaxCount = 999;
  const uint32_t count = ScanDigits(line, 10, kMaxCount + 1);
  if (count == 0 || count > kMaxCount) line.SyntaxError();
  return static_cast<uint16_t>(count);
}

}  // namespace zem::compiler
