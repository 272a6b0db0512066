#pragma once

// The doors through which outside bytes come in. Each function takes any bytes at all, and must
// return: it throws only if the system has broken a promise.

#include <string_view>

namespace zem::fuzz {

/// Each line is compiled, stored, listed and compiled again; the program is saved and loaded.
void EnterLines(std::string_view text);

/// A listing is loaded and run. The lines behind an error go on in direct mode.
void EnterProgram(std::string_view listing);

/// A program file is loaded, listed, run, edited and saved.
void EnterProgramFile(std::string_view file);

void EnterBitmap(std::string_view file);
void EnterMetafile(std::string_view file);
void EnterLibrary(std::string_view file);

/// The bytes are a routine, called twice with three words.
void EnterMachineCode(std::string_view code);

/// The text serves as both VUDUROZI.INI and WIN.INI.
void EnterSettings(std::string_view text);

/// The editor opens what stands before kGesturesFollow as a file, and the rest is a ByteUser's.
void EnterEditor(std::string_view input);
inline constexpr char kGesturesFollow = '\x1F';

struct Door {
  std::string_view name;  ///< also that of its folder below tests/fuzz/inputs
  void (*enter)(std::string_view bytes);
};

inline constexpr Door kDoors[] = {
    {"line", EnterLines},        {"program", EnterProgram},   {"program_file", EnterProgramFile},
    {"bitmap", EnterBitmap},     {"metafile", EnterMetafile}, {"library", EnterLibrary},
    {"settings", EnterSettings}, {"editor", EnterEditor},     {"machine_code", EnterMachineCode},
};

}  // namespace zem::fuzz
