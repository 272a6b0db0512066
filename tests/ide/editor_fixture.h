#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ide/application.h"
#include "platform/base/constants.h"
#include "platform/host/headless_host.h"
#include "program/program_store.h"
#include "support/paths.h"

namespace zem::test {

/// The whole application on the headless host, with a user who follows a script.
///
/// A script is text to be typed, and between braces:
///   {Down} {Ctrl+K} {Alt+F}   a key
///   {Break} {Close}           the Break key, and closing the host's window
///   {?Stop?}                  waits for a box or dialog whose caption or texts contain that
class EditorTest : public ::testing::Test {
 protected:
  EditorTest();

  /// Starts the application on that file, or with that program and no unsaved changes.
  void Start(std::string_view fileName = "", int showCommand = SW_SHOWNORMAL);
  void StartWith(std::string_view listing);
  /// Replaces the program, and puts the cursor at its start.
  void SetProgram(std::string_view listing);

  /// Adds to the script.
  void Script(std::string_view script);
  /// The same, and plays all of it. Afterwards the editor must be idle, with no box open.
  void Play(std::string_view script = "");
  /// The same for a script that is to end the application. Returns the exit code.
  std::optional<int> PlayToExit(std::string_view script);

  /// Lines as the editor shows them, each followed by '|'.
  static std::string Program();
  ide::Editor& TheEditor() { return application.TheEditor(); }
  std::string EditLine() { return std::string(TheEditor().Line().Text()); }
  std::string Pane(ide::StatusBar::Pane pane);
  /// "line column"
  std::string Position() { return Pane(ide::StatusBar::kPositionPane); }
  std::string StatusText() { return Pane(ide::StatusBar::kMessagePane); }

  /// The screen's point in that row of the editor, that many pixels from the left.
  Point RowPoint(int row, int x);

  HeadlessHost host;
  ide::Application application{host, Variant::Zemwin37};
};

/// The caption of the active window and the texts of its controls.
std::string ActiveTexts();

/// That many comment lines, each with its number.
std::string NumberedLines(int count);

/// Writes lines of the editor's section of the settings file.
void WriteSettings(std::string_view lines);
std::string Setting(std::string_view key);

}  // namespace zem::test
