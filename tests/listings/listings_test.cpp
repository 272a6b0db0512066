// Runs every listing below this folder in all four variants, with the optimiser on and off, each
// time in an empty folder. Beside NAME.lst:
//
//   NAME.out           what it prints, then standard error, then "exit N" unless that is 0
//   NAME.VARIANT.out   the same, for a variant that differs; zemwin7.out serves zemwin37 too,
//                      and zemwin.out serves zemwin3
//   NAME.without_x87.out  in a build whose machine code has no coprocessor, for every variant
//   NAME.in            what is typed, if anything
//
// A listing that depends on the optimiser begins with the directive !- or !+.

#include <gtest/gtest.h>

#include "platform/cpu/host_x87.h"
#include "support/paths.h"
#include "support/process.h"

namespace zem::test {
namespace {

namespace fs = std::filesystem;

struct VariantNames {
  std::string name;
  std::string nearest;
};

const VariantNames kVariants[] = {
    {"zemwin", "zemwin"}, {"zemwin3", "zemwin"}, {"zemwin7", "zemwin7"}, {"zemwin37", "zemwin7"}};

std::vector<std::string> FindListings() {
  const fs::path root = SourcePath("tests/listings");
  std::vector<std::string> names;
  for (const fs::path& path : fs::recursive_directory_iterator(root)) {
    if (path.extension() == ".lst") names.push_back(fs::relative(path, root).replace_extension());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Expected(const std::string& stem, const VariantNames& variant) {
  if (!ZEM_HOST_X87 && fs::exists(stem + ".without_x87.out")) {
    return ReadFile(stem + ".without_x87.out");
  }
  for (const std::string& name : {variant.name, variant.nearest}) {
    if (fs::exists(stem + "." + name + ".out")) return ReadFile(stem + "." + name + ".out");
  }
  return ReadFile(stem + ".out");
}

std::string Transcript(const std::string& variant, const std::string& listing,
                       const std::string& input) {
  const fs::path home = fs::current_path();
  fs::create_directory("run");
  WriteFile("program.lst", listing);
  fs::current_path("run");
  const ProcessResult result =
      RunProcess({BuildPath("bin/run-listing"), "--variant", variant, home / "program.lst"}, input);
  fs::current_path(home);
  fs::remove_all("run");
  return result.output + result.errors +
         (result.exitCode == 0 ? "" : "exit " + std::to_string(result.exitCode) + "\n");
}

class Listing : public testing::TestWithParam<std::string> {};

TEST_P(Listing, PrintsWhatIsExpected) {
  const std::string stem = SourcePath("tests/listings") / GetParam();
  for (const VariantNames& variant : kVariants) {
    for (const std::string directive : {"", "!+\n"}) {
      ASSERT_EQ(
          Transcript(variant.name, directive + ReadFile(stem + ".lst"), ReadFile(stem + ".in")),
          Expected(stem, variant))
          << variant.name << (directive.empty() ? "" : " without the optimiser");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, Listing, testing::ValuesIn(FindListings()));

}  // namespace
}  // namespace zem::test
