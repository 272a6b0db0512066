#pragma once

// Loading a program file. The whole file is checked, and the new program built, before the old one
// is given up: any failure leaves the program as it was. Lack of memory throws RunError.

#include <cstdint>
#include <string_view>

namespace zem {

enum class LoadFailure : uint8_t { None, CannotOpen, NotAProgram };

/// What the editor shows.
std::string_view LoadFailureText(LoadFailure failure);

/// The setting KeepDef: a loaded program keeps the DEF settings of its file.
inline bool gKeepDef = false;

/// The file that was loaded last is run-only. Unless a program is running, whoever loaded it is to
/// run it and then end the application.
inline bool gRunOnlyLoaded = false;

/// True if the contents begin like a program file, run-only or not.
bool HasProgramFileHeader(std::string_view contents);

/// False if the contents are not a sound program file.
[[nodiscard]] bool LoadProgramImage(std::string_view contents);

/// Gives the program's name the extension ZMB and loads that file.
[[nodiscard]] LoadFailure ReadProgramFile();

}  // namespace zem
