/*
 * Checks text conversion between UTF-8 and ANSI: a missing character becomes '?', bytes that are
 * not UTF-8 pass unchanged.
 */
#include "platform/base/ansi_text.h"

#include <gtest/gtest.h>

namespace zem {
namespace {

TEST(AnsiText, ConvertsAtTheHostsEdge) {
  EXPECT_EQ("Größe"_ansi, "Gr\xF6\xDF\x65");
  EXPECT_EQ(AnsiToUtf8("Gr\xF6\xDF\x65"), "Größe");
  EXPECT_EQ(Utf8ToAnsi("5 € für"), "5 ? f\xFCr");
  EXPECT_EQ(Utf8ToAnsi("f\xFCr \xC3"), "f\xFCr \xC3");
}

}  // namespace
}  // namespace zem
