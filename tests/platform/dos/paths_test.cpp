/*
 * Tests how DOS paths, aliases and searches map onto a host directory with case-sensitive and long
 * names. The fixture builds a small tree and confines file access to it, so the current directory
 * acts as the root of drive C. Searches keep their state in the disk transfer area, which the
 * tests read for results and exchange to run two searches at once.
 */
#include "platform/dos/paths.h"

#include <gtest/gtest.h>

#include "platform/base/ansi_text.h"
#include "platform/base/far_buffer.h"
#include "platform/dos/directories.h"
#include "platform/dos/file_search.h"
#include "platform/dos/files.h"
#include "platform/dos/test_switches.h"
#include "support/paths.h"

namespace zem {
namespace {

class Paths : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("Data");
    for (const char* name : {"Data/a.txt", "Data/A.TXT", "Data/Über.lst", "Data/A long name.text",
                             "Data/plain", "Data/.hidden", "Data/€.txt", "../outside"}) {
      // Each file contains its own path, so reading one tells which file a spelling led to.
      test::WriteFile(name, name);
    }
    // Confinement starts only after the file outside the tree exists, so a later failure to open
    // it is not due to its absence.
    ConfineFilesTo(".");
  }
  void TearDown() override { ConfineFilesTo(""); }
};

TEST_F(Paths, LeadToTheFileInAnySpelling) {
  const std::pair<std::string_view, const char*> cases[] = {
      {"Data/a.txt", "Data/a.txt"},
      {"DATA\\A.TXT", "Data/A.TXT"},
      {"c:\\data\\..\\.\\data\\üBER.LST"_ansi, "Data/Über.lst"},
      {"C:data\\PLAIN. ", "Data/plain"},
      {"..\\..\\data\\a long NAME.text", "Data/A long name.text"},
  };
  // Case is ignored unless two names differ in nothing else; then the exact spelling decides, as
  // with a.txt and A.TXT.
  for (auto [path, contents] : cases) EXPECT_EQ(ReadWholeFile(path).ValueOr("?"), contents) << path;

  const std::pair<const char*, DosError> failures[] = {
      {"..\\outside", DosError::FileNotFound},
      {"nowhere\\a.txt", DosError::PathNotFound},
      {"A:data\\plain", DosError::PathNotFound},
      {"data", DosError::AccessDenied},
      {"", DosError::PathNotFound},
  };
  // Going up from the root stays at the root, so "..\outside" is looked for inside the tree and
  // not found there.
  for (auto [path, error] : failures) EXPECT_EQ(ReadWholeFile(path).Error(), error) << path;
  // The existing directory takes its spelling from the disk, while the new name stays as typed.
  EXPECT_EQ(*FullPathOf("data\\New.Txt"), "C:\\Data\\New.Txt");
}

TEST_F(Paths, EveryFileThatIsFoundCanBeOpened) {
  int count = 0;
  for (DosError e = DosFindFirst("data\\*.*", 0); !Failed(e); e = DosFindNext(), ++count) {
    const std::string name = ReadFar<FoundFile>(DiskTransferArea()).name;
    // A name that DOS could not hold is reported by an alias, which must open the same file.
    EXPECT_EQ(name.find(' '), std::string::npos);
    EXPECT_EQ(ReadWholeFile("data\\" + name)->size(),
              size_t{ReadFar<FoundFile>(DiskTransferArea()).size});
  }
  // Seven files lie in the directory, but .hidden is left out because the search asks for no
  // special attributes.
  EXPECT_EQ(count, 6);
  // "C:\Data\" takes 8 characters and the alias 8 + 1 + 3 = 12, so 20 is the shortest limit that
  // works.
  EXPECT_EQ(FullPathWithin("data\\a long name.text", 20)->size(), 20u);
  EXPECT_FALSE(FullPathWithin("data\\a long name.text", 19));
}

TEST_F(Paths, AFileIsFoundByThePatternsOfItsAlias) {
  ASSERT_EQ(DosFindFirst("data\\*.tex", 0), DosError::None);
  const std::string alias = ReadFar<FoundFile>(DiskTransferArea()).name;
  EXPECT_TRUE(alias.ends_with(".TEX")) << alias;
  EXPECT_EQ(DosFindNext(), DosError::NoMoreFiles);
  EXPECT_EQ(DosFindFirst("data\\" + alias.substr(0, 4) + "*.*", 0), DosError::None);
  EXPECT_EQ(ReadFar<FoundFile>(DiskTransferArea()).name, alias);
}

TEST_F(Paths, SearchesGoOnSideBySide) {
  const FarBuffer outer(sizeof(FoundFile));
  SetDiskTransferArea(outer.Address());
  DosFindFirst("data\\*", kDirectoryAttribute);
  const FarBuffer inner(sizeof(FoundFile));
  SetDiskTransferArea(inner.Address());
  // However many searches are started in the inner area, the outer one must still be able to go
  // on.
  for (int i = 0; i < 1000; ++i) DosFindFirst("data\\plain", 0);
  EXPECT_EQ(DosFindNext(), DosError::NoMoreFiles);
  SetDiskTransferArea(outer.Address());
  for (std::string name : {"..", "plain"}) {
    EXPECT_EQ(DosFindNext(), DosError::None);
    EXPECT_EQ(outer.As<FoundFile>().name, name);
  }
}

TEST_F(Paths, DirectoriesAndRenaming) {
  EXPECT_EQ(DosMakeDirectory("DATA"), DosError::AccessDenied);
  EXPECT_EQ(DosChangeDirectory("DATA"), DosError::None);
  EXPECT_EQ(CurrentDirectory(), "C:\\Data");
  EXPECT_EQ(DosRemoveDirectory("\\data"), DosError::CurrentDirectory);
  EXPECT_EQ(DosRename("plain", "a.txt"), DosError::AccessDenied);
  // The new name matches the file itself, which must not count as an existing target when only the
  // case changes.
  EXPECT_EQ(DosRename("plain", "Plain"), DosError::None);
  EXPECT_EQ(test::ReadFile("Plain"), "Data/plain");
  DosSetAttributes("plain", kReadOnlyAttribute);
  EXPECT_EQ(DosDelete("plain"), DosError::AccessDenied);
}

TEST(Wildcards, MatchAsInDos) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"*.*", "plain", true},      {"*.lst", "a.b.LST", true}, {"*.lst", "a.lst2", false},
      {"a??.t?t", "ab.txt", true}, {"a?", "abc", false},       {"*.", "a.b", false},
      {"*", "abc", true},          {"a*z.*", "abcz", true},    {"????????.???", "a", true},
  };
  for (auto [pattern, name, matches] : cases) {
    EXPECT_EQ(MatchesWildcards(pattern, name), matches) << pattern << ' ' << name;
  }
}

}  // namespace
}  // namespace zem
