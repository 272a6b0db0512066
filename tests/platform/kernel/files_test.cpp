/*
 * Checks the settings files and the DOS file functions by their return values and by what is on
 * disk afterwards. Names of sections, keys and files are matched without regard to case.
 */
#include <gtest/gtest.h>

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/dos/files.h"
#include "platform/dos/test_switches.h"
#include "platform/kernel/file_functions.h"
#include "platform/kernel/profile.h"
#include "support/paths.h"

namespace zem {
namespace {

using namespace std::string_literals;

TEST(Profile, ChangesOnlyWhatIsAsked) {
  test::WriteFile("a.ini", "; note\n[One]\n x = 'in quotes' \nn=-12cm\n\n[two]\nk=1\n");
  const char* file = ".\\A.INI";
  EXPECT_EQ(ReadProfile("ONE", "X", file), "in quotes");
  // Reading stops at the first character that is no digit, and -12 comes back as an unsigned
  // 16-bit value, 65524.
  EXPECT_EQ(GetPrivateProfileInt("one", "n", 5, file), 0x10000 - 12);
  EXPECT_EQ(GetPrivateProfileInt("one", "k", 5, file), 5);

  // The value ends at its line break, so it cannot start a section of its own.
  WritePrivateProfileString("one", "new", "v\n[evil]", file);
  // A missing value deletes the key; a missing key, as in the next call, deletes the whole
  // section.
  WritePrivateProfileString("one", "x", std::nullopt, file);
  WritePrivateProfileString("two", std::nullopt, std::nullopt, file);
  WritePrivateProfileString("three", "k", "3", file);
  EXPECT_EQ(test::ReadFile("a.ini"),
            "; note\r\n[One]\r\nn=-12cm\r\nnew=v\r\n\r\n[three]\r\nk=3\r\n");

  const FarBuffer keys(7);
  EXPECT_EQ(GetPrivateProfileString("one", std::nullopt, "", keys.Address(), 7, file), 6);
  EXPECT_EQ(AsText(keys.Bytes()), "n\0new\0\0"s);
  // The list ends with two zeros. In 5 bytes that leaves room for 3 characters, so "new" is cut to
  // "n".
  EXPECT_EQ(GetPrivateProfileString("one", std::nullopt, "", keys.Address(), 5, file), 3);
  EXPECT_EQ(AsText(keys.Bytes().first(5)), "n\0n\0\0"s);
}

TEST(Profile, ABareNameLiesInTheSettingsFolder) {
  EXPECT_TRUE(WriteProfileString("s", "k", "1"));
  // The next file operation fails, and the file must stay as the first write left it.
  FailFileOperationAfter(0);
  EXPECT_FALSE(WriteProfileString("s", "other", "2"));
  EXPECT_EQ(test::ReadFile("../config/zem-basic/WIN.INI"), "[s]\r\nk=1\r\n");
}

TEST(FileFunctions, OpenFileRemembersItsPath) {
  ConfineFilesTo(".");
  OpenedFile opened{};
  EXPECT_EQ(OpenFile("a.dat", opened, OF_EXIST), -1);
  EXPECT_EQ(opened.errorCode, 2);
  int file = OpenFile("a.dat", opened, OF_CREATE);
  EXPECT_STREQ(opened.path, "C:\\a.dat");
  EXPECT_EQ(_lwrite(file, AsBytes("abcdef")), 6);
  EXPECT_EQ(_llseek(file, -2, 2), 4);
  // Writing nothing cuts the file at the current position, here 4, which is why only 4 bytes are
  // read below.
  EXPECT_EQ(_lwrite(file, {}), 0);
  _lclose(file);

  file = OpenFile("", opened, OF_REOPEN);
  uint8_t bytes[10];
  EXPECT_EQ(_lread(file, bytes), 4);
  // The file was reopened for reading only.
  EXPECT_EQ(_lwrite(file, bytes), 0xFFFF);
  EXPECT_EQ(OpenFile("A.DAT", opened, OF_DELETE), 1);
  EXPECT_FALSE(FileExists("a.dat"));

  const FarBuffer name(144);
  // The prefix is cut to three letters, so both calls use "abc". Number 0 asks for an unused name
  // and creates the file, so the second call has to find another.
  EXPECT_NE(GetTempFileName(0, "abcd", 0, name.Address()),
            GetTempFileName(0, "abc", 0, name.Address()));
  EXPECT_TRUE(FileExists(name.Text()));
}

}  // namespace
}  // namespace zem
