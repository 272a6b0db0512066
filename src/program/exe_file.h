#pragma once

// Make EXE: a small 16-bit executable that carries the program and an icon as resources. Its only
// code calls the run-time library ZEMRUN10, which runs the program.

#include <optional>
#include <string>
#include <string_view>

namespace zem {

inline constexpr std::string_view kDefaultIconName = "DEFAULT.ICO";

/// A bare name that is not in the current directory is looked for beside our own executable.
inline std::string gIconFileName{kDefaultIconName};

/// Nothing if the icon file does not hold a 32 x 32 icon of 16 colours, or if the program image is
/// too large for the executable's tables.
std::optional<std::string> BuildExeFile(std::string_view programImage, std::string_view iconFile);

/// The name must end in ".EXE". A previous file is kept as EXB, unless there is one already; after
/// a failure it is still in its place.
[[nodiscard]] bool WriteExeFile(std::string_view name);

/// Gives the program's name the extension EXE and writes to that. The file holds no source, so the
/// program does not count as saved.
[[nodiscard]] bool MakeExe();

}  // namespace zem
