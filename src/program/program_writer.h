#pragma once

// Saving the program. A save that fails leaves the previous file as it was.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace zem {

/// What the editor shows when a program, a listing or an EXE could not be written.
inline constexpr std::string_view kWriteFailureText = "Schreibfehler";

enum class ProgramForm : uint8_t {
  Editable,
  RunOnly,
  InsideExe,  ///< like RunOnly, but without the header and with shorter name records
};

/// Nothing if the program has POKEd its code into something that could not be loaded again.
std::optional<std::string> BuildProgramImage(ProgramForm form);

/// Both give the program's name the extension ZMB and write to that.
[[nodiscard]] DosError WriteProgramFile();
[[nodiscard]] DosError WriteRunOnlyFile();

/// The editor's Save: after WriteProgramFile the program counts as unchanged.
[[nodiscard]] bool SaveProgram();

/// Writes AUTOSAVE.ZMB in the current directory and leaves the program's name alone.
[[nodiscard]] bool WriteAutoSaveFile();

}  // namespace zem
