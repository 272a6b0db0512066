/*
 * Calls DOS services through their register interface, as a program would with an interrupt, and
 * checks the registers that come back. It covers file handles, a clock that can be set, and the
 * running of host programs.
 */
#include <gtest/gtest.h>

#include "platform/base/far_buffer.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/programs.h"
#include "platform/dos/test_switches.h"
#include "support/paths.h"

namespace zem {
namespace {

Registers Dos(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, FarAddress dsDx = 0) {
  // Services that take a plain number in DX get it through the same parameter, since a small value
  // has selector 0.
  Registers r{.ax{ax}, .bx{bx}, .cx{cx}, .dx{OffsetOf(dsDx)}, .ds{SelectorOf(dsDx)}};
  CallDos(r);
  return r;
}

TEST(DosServices, WorkOnFileHandles) {
  const FarBuffer name = FarBuffer::OfText("a.dat");
  EXPECT_EQ(Dos(0x3D00, 0, 0, name.Address()).ax.Word(), 2);
  const uint16_t file = Dos(0x3C00, 0, 0, name.Address()).ax.Word();
  EXPECT_TRUE(Dos(0x4000, file, 7, name.Address()).Carry());  // beyond the block
  EXPECT_EQ(Dos(0x4000, file, 5, name.Address()).ax.Word(), 5);
  // CX:DX holds the offset -2 from the end, which in a file of 5 bytes is position 3.
  EXPECT_EQ(Dos(0x4202, file, 0xFFFF, 0xFFFE).LongResult(), 3u);
  EXPECT_EQ(Dos(0x3F00, file, 5, name.Address()).ax.Word(), 2);
  // The two bytes read, "at", overwrite only the start of "a.dat".
  EXPECT_EQ(name.Text(), "atdat");

  // A DOS date counts years from 1980, so this is 5 March 1991.
  constexpr uint16_t kDate = 11 << 9 | 3 << 5 | 5;
  Dos(0x5701, file, 0x48E1, kDate);
  EXPECT_EQ(Dos(0x5700, file).dx.Word(), kDate);
  EXPECT_EQ(Dos(0x5700, file).cx.Word(), 0x48E1);
  EXPECT_FALSE(Dos(0x3E00, file).Carry());
  EXPECT_EQ(Dos(0x3E00, file).ax.Word(), 6);
  EXPECT_TRUE(Dos(0x4C00).Carry());
}

TEST(DosServices, KeepAClockOfTheirOwn) {
  EXPECT_TRUE(DosSetTime(9, 7, 3, 0));
  EXPECT_EQ(Dos(0x2B00, 0, 1991, 0x0305).ax.Low(), 0);
  // 29 February 1991 does not exist, so the clock keeps the date set before.
  EXPECT_EQ(Dos(0x2B00, 0, 1991, 0x021D).ax.Low(), 0xFF);
  const Registers date = Dos(0x2A00);
  EXPECT_EQ(date.cx.Word(), 1991);
  EXPECT_EQ(date.dx.Word(), 0x0305);
  EXPECT_EQ(date.ax.Low(), 2);  // a Tuesday
  EXPECT_EQ(DosNow().hour, 9);
}

TEST(HostPrograms, GetAShellOnlyWhenTheyAskForOne) {
  const auto run = [](const char* program, const char* tail, bool goOn = true) {
    return RunHostProgram(program, tail, [=] { return goOn; });
  };
  EXPECT_EQ(*run("COMMAND.COM", "/c echo a >out; exit 3"), 3);
  EXPECT_EQ(test::ReadFile("out"), "a\n");
  // Without a shell only quotes matter: the redirection sign becomes part of a file name.
  EXPECT_EQ(*run("touch", "\"a b\" >c"), 0);
  EXPECT_TRUE(std::filesystem::exists("a b") && std::filesystem::exists(">c"));
  // The callback returns false, so the program is stopped long before its 100 seconds are over.
  EXPECT_EQ(*run("sleep", "100", false), 0x100);
  EXPECT_EQ(run("no-such-program", "").Error(), DosError::FileNotFound);
  ConfineFilesTo(".");
  EXPECT_FALSE(run("COMMAND.COM", "true"));
}

}  // namespace
}  // namespace zem
