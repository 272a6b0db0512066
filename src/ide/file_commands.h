#pragma once

// The File menu. A command that fails says so, and leaves the program and its name as they were.

#include <string_view>

#include "ide/editor.h"

namespace zem::ide {

// After these two, gRunOnlyLoaded says whether the program is to be run at once.

void LoadCommand(Editor& editor);
/// Opens a program file or a listing, whose extension may be missing.
void OpenCommandLineFile(Editor& editor, std::string_view name);

void MergeCommand(Editor& editor);
void NewCommand(Editor& editor);

/// A line that is still being typed counts. A program of fewer than two lines never has any.
bool HasUnsavedChanges(Editor& editor);

/// Asks whether the user wants to leave, and offers to save first.
bool ConfirmQuit(Editor& editor);

void SaveCommand(Editor& editor);
void SaveAsCommand(Editor& editor);
void WriteAllCommand(Editor& editor);
void WriteBlock(Editor& editor);
void MakeExeCommand(Editor& editor);
void ChooseIconCommand(Editor& editor);

void PrintAllCommand(Editor& editor);
void PrintBlock(Editor& editor);

}  // namespace zem::ide
