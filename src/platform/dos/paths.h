#pragma once

// DOS paths on the host's file system. C: is the host's root and the only drive, and both \ and /
// separate. A name is looked for as it is written, then ignoring case, then as an alias.
//
// Every `path` in this folder is such a path, in ANSI; a `hostPath` is the host's, in UTF-8.

#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace zem {

/// Where the path leads on the host. Its last name need not exist, and is then kept as written.
DosResult<std::string> HostPathOf(std::string_view path);

/// The full path, as in "C:\home\anna\A.ZMB", of a host path that may be relative. A name that
/// cannot be written in a DOS path is given by its alias.
std::string DosPathOf(std::string_view hostPath);

/// With its drive, and without "." and "..".
DosResult<std::string> FullPathOf(std::string_view path);

/// The full path in names that hold no blank and have at most 12 characters.
DosResult<std::string> ShortPathOf(std::string_view path);

/// The full path if it has at most `maxLength` characters, or else the short one if that has.
DosResult<std::string> FullPathWithin(std::string_view path, size_t maxLength);

/// What follows the last separator or the drive.
std::string_view FileNameOf(std::string_view path);

/// Puts a backslash between the two unless the directory is empty or ends in a separator.
std::string JoinPath(std::string_view directory, std::string_view name);

/// The full path of the folder that holds the settings files. Makes the folder if it is missing.
std::string WindowsDirectory();

}  // namespace zem
