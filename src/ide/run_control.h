#pragma once

// Test and Run, and what the editor's window does around a run.

#include "ide/editor.h"

namespace zem::ide {

/// Checks the program's structure, and goes to the first fault.
void TestCommand(Editor& editor);

/// Runs the program, and comes back at the line of an error or a Break. A run-only program ends the
/// application instead.
void RunCommand(Editor& editor);

/// "Stop?", after Break. Not asked once the user has clicked the editor's close box.
bool AskStop();

/// For the Break poll: true once the program has left a click on the editor's close box unread.
/// The run then ends as after Break, and the editor goes on to the quit question.
bool NoticeQuit();

/// Forgets an old Break, and minimises the editor if the settings say so.
void MinimiseForRun(Editor& editor);

/// Brings the editor to the front, unless it is minimised and is to stay so.
void RestoreEditorView(Editor& editor);

}  // namespace zem::ide
