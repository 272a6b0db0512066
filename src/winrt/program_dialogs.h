#pragma once

// The dialogs that a program builds with DIALOG and the control statements.

#include <array>
#include <optional>

#include "winrt/program_windows.h"

namespace zem::winrt {

/// By their numbers; null for one that is free.
inline std::array<WindowHandle, kProgramWindowCount> gDialogs;

std::optional<uint32_t> FindProgramDialog(WindowHandle handle);

/// Also ends the building of any dialog.
void CloseProgramDialog(uint32_t number);

/// Frees the number of a dialog that is being destroyed, by whatever means.
void ForgetProgramDialog(WindowHandle handle);

void ResetProgramDialogs();

}  // namespace zem::winrt
