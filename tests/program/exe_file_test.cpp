/*
 * Builds Windows executables from a program image and an icon and checks them in two ways: byte
 * for byte against a layout written out by hand, and through the file and wrestool commands. The
 * remaining tests cover where the icon is looked for and what becomes of an existing executable
 * when writing fails or is repeated.
 */
#include "program/exe_file.h"

#include <algorithm>

#include "program/program_writer.h"
#include "program_text.h"
#include "support/paths.h"
#include "support/process.h"

namespace zem::test {
namespace {

using namespace std::string_literals;

std::string DefaultIcon() {
  return ReadFile(BuildPath("bin/DEFAULT.ICO"));
}

// The loop variable is unsigned because a plain char above 0x7F could be negative and index in
// front of the digits.
std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const uint8_t byte : bytes)
    hex += {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
  return hex;
}

TEST(ExeFile, IsWrittenToTheByte) {
  const std::string image(100, 'p');
  const std::string exe = BuildExeFile(image, DefaultIcon()).value();
  // Resource data is laid out in units of 32 bytes, so the image's 100 bytes take 128 and the
  // icon's 744 take 768. The resource table below counts the same way: unit 0x2B is 43 * 32 =
  // 1376, and unit 0x2F is 1504.
  ASSERT_EQ(exe.size(), 1376 + 128 + 768);

  const std::pair<size_t, std::string> pieces[] = {
      {0x000, "4D5A6B000300000020000000FFFF070000016540000000004000000001"},
      {0x03C, "00040000"},
      {0x200, "E85300" + Hex("This program requires Microsoft Windows.\r\n$")},
      {0x22E, Hex(std::string(40, ' ')) + "5A0E1FB409CD21B8014CCD21"},
      {0x400, "4E45050AA4000200B10883AB0A030200EC04401F000001000000020002000100"},
      {0x420, "050040005000900098009A002601000000000500000002082600040000000003"},
      {0x440, "27000700400D070000000000010C04000500"},
      {0x452, "0E800100000000002A000100301C018000000000"},
      {0x466, "0A800100000000002B000400300C018000000000"},
      {0x47A, "03800100000000002F001800301C018000000000"},
      {0x490,
       "046B6565700000000100"
       "00085A454D52554E3130"
       "00000158"},
      {0x4E0, "9AFFFF0000CD2101000301010001000100"},
      {0x540, "0000010001002020100001000400E80200000100"},
      {1376, Hex(image)},
      {1504, Hex(DefaultIcon().substr(22))},
  };
  std::string expected(2 * exe.size(), '0');
  // Offsets are doubled because a byte is two digits. Whatever no piece covers must be zero in the
  // file.
  for (const auto& [offset, hex] : pieces) expected.replace(2 * offset, hex.size(), hex);
  EXPECT_EQ(Hex(exe), expected);
}

TEST(ExeFile, IsUnderstoodByOtherReaders) {
  SetProgram("secret%=5\nDECL LONG Beeper()");
  WriteFile("DEFAULT.ICO", DefaultIcon());
  gProgramModified = true;
  ASSERT_TRUE(MakeExe());
  EXPECT_TRUE(gProgramModified);

  EXPECT_NE(RunProcess({"file", "NONAME.EXE"}).output.find("NE "), std::string::npos);
  EXPECT_EQ(std::ranges::count(RunProcess({"wrestool", "-l", "NONAME.EXE"}).output, '\n'), 3);
  const std::string icon = RunProcess({"wrestool", "-x", "-t14", "NONAME.EXE"}).output;
  EXPECT_EQ(icon.substr(22, 744), DefaultIcon().substr(22));

  const std::string image = RunProcess({"wrestool", "-x", "--raw", "-t10", "NONAME.EXE"}).output;
  // The second count is the 1 for secret%, whose name is left out. Beeper's own count of 1 is
  // followed by 0x10, the 16 bytes made up of a length, 6 letters and 9 zeros.
  const std::string counts = "\0\0\x01\0"s + std::string(40, 0);
  EXPECT_TRUE(
      image.starts_with(counts + "\x01\0\x10\0\x06"s + "Beeper" + std::string(9, 0) + "PR"));
  // Just the start can match, as the resource's size is rounded up to whole units.
  EXPECT_TRUE(image.starts_with(BuildProgramImage(ProgramForm::InsideExe).value()));
  EXPECT_EQ(image.find("secret"), std::string::npos);
}

TEST(ExeFile, LooksForItsIconBesideTheExecutable) {
  gIconFileName = "BESIDE.ICO";
  const std::filesystem::path icon = BuildPath("tests/program/BESIDE.ICO");
  WriteFile(icon, DefaultIcon());
  EXPECT_TRUE(WriteExeFile("A.EXE"));
  std::filesystem::remove(icon);
  EXPECT_FALSE(WriteExeFile("A.EXE"));
}

TEST(ExeFile, KeepsTheFirstExeAndSurvivesFailures) {
  WriteFile("A.EXE", "first");
  std::string deepIcon = DefaultIcon();
  // Behind the 22 bytes of icon directory, byte 14 of the bitmap header holds the bits per pixel.
  // The other bad icon is one byte short of its 766.
  deepIcon[22 + 14] = 8;
  for (const std::string& icon : {DefaultIcon().substr(0, 765), deepIcon}) {
    WriteFile("DEFAULT.ICO", icon);
    EXPECT_FALSE(WriteExeFile("A.EXE"));
  }
  WriteFile("DEFAULT.ICO", DefaultIcon());
  EXPECT_FALSE(WriteExeFile("A.COM"));
  EXPECT_EQ(ReadFile("A.EXE"), "first");

  // The second run must leave the backup alone: had it moved A.EXE again, A.EXB would hold the
  // executable from the first run.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(WriteExeFile("A.EXE"));
  EXPECT_EQ(ReadFile("A.EXB"), "first");
  EXPECT_TRUE(ReadFile("A.EXE").starts_with("MZ"));
}

}  // namespace
}  // namespace zem::test
