// Runs every listing below this folder in all four variants, with the optimiser on and off, each
// time in an empty folder. Beside NAME.lst:
//
//   NAME.out           what it prints, then standard error, then "exit N" unless that is 0
//   NAME.VARIANT.out   the same, for a variant that differs; zemwin7.out serves zemwin37 too,
//                      and zemwin.out serves zemwin3
//   NAME.without_x87.out  in a build whose machine code has no coprocessor, for every variant
//   NAME.in            what is typed, if anything
//
// A listing that depends on the optimiser begins with the directive !- or !+. The run without the
// optimiser puts !+ in front of the listing, so the lines that errors name are one further down.

#include <gtest/gtest.h>

#include <charconv>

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

/// The lines "line N: ..." with N one more.
std::string OneLineFurther(std::string_view transcript) {
  constexpr std::string_view kMark = "line ";
  std::string result;
  while (!transcript.empty()) {
    const size_t lineFeed = transcript.find('\n');
    std::string_view line =
        transcript.substr(0, lineFeed == std::string_view::npos ? lineFeed : lineFeed + 1);
    transcript.remove_prefix(line.size());
    if (line.starts_with(kMark)) {
      const std::string_view rest = line.substr(kMark.size());
      int number = 0;
      const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
      const std::string_view behind = rest.substr(end - rest.data());
      if (error == std::errc() && behind.starts_with(':')) {
        result += std::string(kMark) + std::to_string(number + 1);
        line = behind;
      }
    }
    result += line;
  }
  return result;
}

class Listing : public testing::TestWithParam<std::string> {};

TEST_P(Listing, PrintsWhatIsExpected) {
  const std::string stem = SourcePath("tests/listings") / GetParam();
  for (const VariantNames& variant : kVariants) {
    const std::string expected = Expected(stem, variant);
    for (const std::string directive : {"", "!+\n"}) {
      ASSERT_EQ(
          Transcript(variant.name, directive + ReadFile(stem + ".lst"), ReadFile(stem + ".in")),
          directive.empty() ? expected : OneLineFurther(expected))
          << variant.name << (directive.empty() ? "" : " without the optimiser");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, Listing, testing::ValuesIn(FindListings()));

}  // namespace
}  // namespace zem::test
