#pragma once

#include "common/error.h"
#include "interpreter/interpreter.h"
#include "platform/user/input.h"
#include "program/listing_loader.h"
#include "program/program_store.h"
#include "support/desktop_fixture.h"
#include "support/paths.h"
#include "winrt/editor_link.h"
#include "winrt/program_windows.h"
#include "winrt/run_time_state.h"

namespace zem::test {

/// Runs programs before a scripted user.
class ProgramTest : public DesktopTest {
 protected:
  void SetUp() override { ASSERT_TRUE(StartInterpreter({})); }
  void TearDown() override { ResetRunTimeState(); }

  /// The error that ends the program, if one does.
  static std::string Run(const std::string& listing) {
    ClearProgram();
    EXPECT_TRUE(LoadListingText(listing).empty()) << listing;
    std::string error;
    gRunning = true;
    try {
      EXPECT_FALSE(StartProgramRun().Failed()) << listing;
    } catch (const RunError& ended) {
      error = "error " + std::to_string(ended.code);
    }
    gRunning = false;
    return error;
  }

  /// What the program prints to #1, and the error that ends it.
  static std::string Result(const std::string& lines) {
    const std::string error = Run("OPEN \"O\",#1,\"out\"\n" + lines);
    return ReadFile("out") + error;
  }

  /// Goes on with the script only when the program waits.
  void Then(std::function<void()> action = [] {}) { host.WhenIdle(std::move(action)); }

  void ClickOn(WindowHandle control) { host.Click(OnScreen(control, {6, 6})); }

  /// The rectangle around what is not white in a part of the current window.
  Rect InkIn(Rect area) {
    ServeFrame();
    Rect ink;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const bool isWhite = host.PixelAt(OnScreen(gCurrentHwnd, {x, y})) == Rgb(255, 255, 255);
        if (!isWhite) ink = ink.United(Rect::At(x, y, 1, 1));
      }
    }
    return ink;
  }
};

/// A window whose client area is 200 x 64 and begins at 100,100: four lines of 25 characters.
inline const std::string kSmallWindow = "OPENW #1,99,99,202,66,0\nSETFONT SYSTEM_FIXED_FONT\n";

}  // namespace zem::test
