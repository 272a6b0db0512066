#pragma once

// The one name that all file commands work on, its extensions, and backups.

#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace zem {

inline constexpr std::string_view kProgramExtension = ".ZMB";
inline constexpr std::string_view kListingExtension = ".LST";
inline constexpr std::string_view kExeExtension = ".EXE";
inline constexpr std::string_view kIconExtension = ".ICO";

inline constexpr std::string_view kDefaultProgramName = "NONAME.ZMB";

/// A full or relative path.
inline std::string gProgramName{kDefaultProgramName};

/// The setting MakeBak: saving a program or writing a listing keeps the previous file as BAK.
inline bool gMakeBak = true;

/// A name without an extension gets this one, and so does a name with another of our own four.
/// Extensions are told apart by their first two letters, and a foreign one stays.
std::string ChangeProgramExtension(std::string_view name, std::string_view extension);

/// The same, and the result becomes the program's name.
void SetExtension(std::string_view name, std::string_view extension);

/// Back to the default name.
void ResetFileName();

/// The directory of the program's name followed by the pattern: where the file selector starts.
std::string PatternBesideProgram(std::string_view pattern);

/// Writes a whole file. A failure leaves the previous file and its backup as they were.
[[nodiscard]] DosError WriteKeepingBackup(std::string_view name, std::string_view contents,
                                          bool makeBak);

}  // namespace zem
