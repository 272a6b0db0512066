/*
 * Turns a script into input for the headless host and runs the application's message loop until
 * that input is used up. Script only queues keys, checks and requests; PlayToExit then adds a last
 * idle callback and enters the loop, which ends by an exception, either the application's exit or
 * Settled. The helpers below it read back the texts, screen points and settings that tests
 * compare.
 */
#include "editor_fixture.h"

#include <map>

#include "platform/base/application_exit.h"
#include "platform/dos/paths.h"
#include "platform/kernel/profile.h"
#include "platform/user/desktop.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "program/listing_loader.h"

namespace zem::test {
namespace {

/// Ends the message loop when the script is done.
struct Settled {};

constexpr int kRowHeight = 16;

// A single character stands for its own code, so letters must be capitals, as in {Ctrl+K}. That
// test comes first, or the F of {Alt+F} would be taken for a function key. F10 becomes VK_F1 - 1 +
// 10, and an unknown name throws from at().
int KeyNamed(std::string_view name) {
  static const std::map<std::string_view, int> keys = {
      {"Left", VK_LEFT},  {"Right", VK_RIGHT}, {"Up", VK_UP},      {"Down", VK_DOWN},
      {"Home", VK_HOME},  {"End", VK_END},     {"PgUp", VK_PRIOR}, {"PgDn", VK_NEXT},
      {"Ins", VK_INSERT}, {"Del", VK_DELETE},  {"Back", VK_BACK},  {"Tab", VK_TAB},
      {"Esc", VK_ESCAPE}};
  if (name.size() == 1) return name[0];
  return name[0] == 'F' ? VK_F1 - 1 + std::stoi(std::string(name.substr(1))) : keys.at(name);
}

void Press(HeadlessHost& host, std::string_view key) {
  unsigned modifiers = kNoModifiers;
  if (key.find("Ctrl+") != key.npos) modifiers |= kControlKey;
  if (key.find("Shift+") != key.npos) modifiers |= kShiftKey;
  if (key.find("Alt+") != key.npos) modifiers |= kAltKey;
  // The key follows the last '+'. Without one, rfind returns npos, and npos + 1 wraps to 0, which
  // takes the whole name.
  host.Press(KeyNamed(key.substr(key.rfind('+') + 1)), modifiers);
}

}  // namespace

EditorTest::EditorTest() {
  // 4294967 is the largest limit that can be multiplied by 1000 within 32 bits.
  host.SetTimeLimit(UINT32_MAX / 1000);
}

void EditorTest::Start(std::string_view fileName, int showCommand) {
  ASSERT_TRUE(application.Start(fileName.empty() ? "" : DosPathOf(fileName), showCommand));
}

void EditorTest::StartWith(std::string_view listing) {
  Start();
  SetProgram(listing);
}

void EditorTest::SetProgram(std::string_view listing) {
  ClearProgram();
  LoadListingText(listing);
  TheEditor().StartAfresh();
  TheEditor().Refresh();
}

void EditorTest::Script(std::string_view script) {
  while (!script.empty()) {
    // With no brace left, open is the script's length, so the rest is typed as plain text.
    const size_t open = std::min(script.find('{'), script.size());
    host.Type(script.substr(0, open));
    if (open == script.size()) return;
    const size_t close = script.find('}', open);
    const std::string step(script.substr(open + 1, close - open - 1));
    script.remove_prefix(close + 1);

    if (step.starts_with('?')) {
      // The check runs later, from the message loop, and so needs its own copy of the step.
      host.WhenIdle([step] { EXPECT_THAT(ActiveTexts(), testing::HasSubstr(step.substr(1))); });
    } else if (step == "Break") {
      host.PressBreak();
    } else if (step == "Close") {
      host.RequestClose();
    } else {
      Press(host, step);
    }
  }
}

void EditorTest::Play(std::string_view script) {
  EXPECT_EQ(PlayToExit(script), std::nullopt) << script;
}

std::optional<int> EditorTest::PlayToExit(std::string_view script) {
  Script(script);
  // Queued behind the script, this runs when the script is done. The exception is the way out of a
  // message loop that would otherwise go on waiting; before that, the editor must be idle and its
  // window not disabled by a box.
  host.WhenIdle([this, script] {
    EXPECT_TRUE(TheEditor().IsEditing() && IsWindowEnabled(TheEditor().Window()))
        << script << " ends in " << ActiveTexts();
    throw Settled();
  });
  try {
    application.MessageLoop();
  } catch (const ApplicationExit& exit) {
    return exit.code;
  } catch (const Settled&) {
    ServeFrame();
    return std::nullopt;
  }
}

std::string EditorTest::Program() {
  std::string text;
  for (int line = 0; line < LineCount(); ++line) text += ShownLine(line) + '|';
  return text;
}

std::string EditorTest::Pane(ide::StatusBar::Pane pane) {
  return std::string(TheEditor().Status().Text(pane));
}

Point EditorTest::RowPoint(int row, int x) {
  // Aims at the middle of the row, so row 1 gives y = 16 + 8 = 24 in the client area.
  Point point(x, row * kRowHeight + kRowHeight / 2);
  ClientToScreen(TheEditor().Window(), point);
  return point;
}

std::string ActiveTexts() {
  std::string texts = GetWindowText(GetActiveWindow());
  const auto add = [&texts](WindowHandle control, uint32_t) {
    texts += '|' + GetWindowText(control);
    return true;
  };
  EnumChildWindows(GetActiveWindow(), add, 0);
  return texts;
}

std::string NumberedLines(int count) {
  std::string text;
  for (int line = 0; line < count; ++line) text += "'" + std::to_string(line) + "\n";
  return text;
}

void WriteSettings(std::string_view lines) {
  // The text starts with the section's heading and makes up the whole file, so one call has to
  // contain all the settings a test needs.
  WriteFile(*HostPathOf(JoinPath(WindowsDirectory(), "VUDUROZI.INI")),
            std::string("[VUDUrozi]\n").append(lines));
}

std::string Setting(std::string_view key) {
  return ReadProfile("VUDUrozi", key, "VUDUROZI.INI").value_or("(none)");
}

}  // namespace zem::test
