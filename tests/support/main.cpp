// The main of every test program. Each test starts in an empty temporary folder, with a settings
// folder of its own and without the user's display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class TemporaryFolders : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    std::string pattern = fs::temp_directory_path() / "zemXXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directory(root_ / "work");
    fs::current_path(root_ / "work");
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }

  void OnTestEnd(const testing::TestInfo&) override {
    fs::current_path(root_.parent_path());
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path root_;
};

}  // namespace

int main(int argc, char** argv) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new TemporaryFolders);
  return RUN_ALL_TESTS();
}
