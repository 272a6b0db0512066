/*
 * Tests the way from text to number and back. The parser has to give the value and the number of
 * characters it took, the digit routine gives 17 decimal digits with an exponent, and the two
 * formatters turn doubles into the free and the fixed layout.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "numbers/double_bits.h"
#include "numbers/number_format.h"
#include "numbers/number_parser.h"

namespace zem {
namespace {

TEST(NumberParser, TakesTheNumberAtTheStart) {
  // The length includes leading blanks and stops before what does not belong to the number: "2E+"
  // takes only the 2, and "%1012" ends before the digit 2. Hexadecimal takes eight digits at most,
  // so $FFFFFFFF is -1 and the last 1 is left over. Length 0 means no number, also where the
  // exponent is too large.
  const std::tuple<const char*, double, size_t> cases[] = {
      {"  12.5E1x", 125, 8},
      {"-.25", -0.25, 4},
      {"+3.", 3, 3},
      {"0.1", 0.1, 3},
      {"15d-1", 1.5, 5},
      {"-0", 0, 2},
      {"1ELSE", 1, 1},
      {"2E+", 2, 1},
      {"1E22", 1e22, 4},
      {"3.14159265358979323846264", 3.141592653589793, 25},
      {"123456789012345678901234", 1.2345678901234568e23, 24},
      {"&H1F", 31, 4},
      {"%1012", 5, 4},
      {"&o17", 15, 4},
      {"&ff", 255, 3},
      {"$FFFFFFFF1", -1, 9},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-.", 0, 0},
      {"&H", 0, 0},
      {"1E309", 0, 0},
      {"0E1001", 0, 0},
      {"1E99999999999", 0, 0},
  };
  for (const auto& [text, value, length] : cases) {
    const ParsedNumber number = ParseIntegerText(text);
    // In bits, "-0" has to come out as plus zero.
    EXPECT_EQ(BitsOf(number.value), BitsOf(value)) << text;
    EXPECT_EQ(number.length, length) << text;
  }
}

TEST(NumberFormat, CutsOffSeventeenDigits) {
  // The digits stand behind a decimal point and the exponent scales them: 12.345 is 0.12345 times
  // 10^2. They are cut, not rounded, so 1 appears as 0.999 and so on with exponent 0. The sign is
  // not part of the result.
  const std::tuple<double, std::string, int> cases[] = {
      {1, "99999999999999999", 0},      {2, "19999999999999999", 1},
      {123, "12299999999999999", 3},    {0.5, "50000000000000000", 0},
      {12.345, "12345000000000000", 2}, {-0.0, "00000000000000000", 1},
  };
  for (const auto& [x, digits, exponent] : cases) {
    const DecimalDigits number = FloatToDecimalDigits(x);
    EXPECT_EQ(std::string(number.digits.begin(), number.digits.end()), digits);
    EXPECT_EQ(number.exponent, exponent) << x;
  }
}

TEST(NumberFormat, WritesTheFreeLayout) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {100, "100"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012, "123456789012"},
      {1e12, "1.0E+012"},
      {0.000001, "0.000001"},
      {1e-7, "1.0E-007"},
      {-1.5e300, "-1.5E+300"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(FormatDouble(x), text);
  for (int n = -20000; n < 20000; n += 7) ASSERT_EQ(FormatDouble(n), std::to_string(n));

  SetDefNum(2);
  EXPECT_EQ(FormatDouble(2.0 / 3), "0.667");
  // Rounding to three digits carries into a fourth place.
  EXPECT_EQ(FormatDouble(999.7), "1000");
  SetDefNum(255);
  EXPECT_EQ(FormatDouble(1.0 / 3), "0.3333333333333333");
}

TEST(NumberFormat, WritesTheFixedLayout) {
  // Each row holds the value, the width and the decimals. A field that is too narrow keeps the
  // right end, so -123 in two places is 23. Beyond 16 decimals the 17 cut digits show, and 1 turns
  // into 0.99999999999999999000.
  const std::tuple<double, int16_t, int16_t, const char*> cases[] = {
      {0, 5, 2, " 0.00"},
      {0.0096, 6, 2, "  0.01"},
      {0.5, 3, 0, "  1"},
      {2.5, 3, 0, "  3"},
      {1e-25, 34, 30, "  0.000000000000000000000000100000"},
      {-0.001, 6, 2, " -0.00"},
      {-123, 2, 0, "23"},
      {99.96, 6, 1, " 100.0"},
      {1, 20, 16, "  1.0000000000000000"},
      {1, 25, 20, "   0.99999999999999999000"},
      {0.25, 3, 9, "250"},
      {5, -1, 2, ""},
      {12.7, 4, -1, "  13"},
  };
  for (const auto& [x, width, decimals, text] : cases)
    EXPECT_EQ(FormatDoubleFixed(x, width, decimals), text);
  // However large the width and decimals, the text ends at 600 characters.
  EXPECT_EQ(FormatDoubleFixed(1e300, 30000, 30000).size(), 600u);
}

}  // namespace
}  // namespace zem
