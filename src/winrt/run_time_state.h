#pragma once

// This folder as a whole: its start, its tokens and its reset.

#include "common/handler_table.h"

namespace zem {

/// Registers the window classes and the file selector, makes the default DC and becomes the
/// console. StartInterpreter does this.
[[nodiscard]] bool StartWindowRunTime();

void InstallWindowHandlers(HandlerTable& table);

/// Releases all that programs have left behind: windows, dialogs, DLLs, channels, variables and the
/// coprocessor's state.
/// For the start of a run, for Cleanup and for the end of the application.
void ResetRunTimeState();

}  // namespace zem
