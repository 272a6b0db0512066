#pragma once

// This process as DOS shows it, and the starting of others.
//
// A program is a host program, and no shell comes between: the command tail is split at blanks,
// with double quotes holding an argument together. A name without a directory is looked for in the
// current one and then along PATH. Only COMMAND.COM stands for `/bin/sh -c`, which is given the
// whole tail without a leading /C.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/far_memory.h"
#include "platform/dos/dos_error.h"

namespace zem {

/// Returns the termination type (0 normal, 1 by a signal) times 256 plus the exit code. `goOn` is
/// asked every few milliseconds while the program runs; when it says no, the program is ended.
DosResult<uint16_t> RunHostProgram(std::string_view program, std::string_view tail,
                                   const std::function<bool()>& goOn);

/// Does not wait for the program.
DosError StartHostProgram(std::string_view program, std::string_view tail);

/// The full path of this executable.
std::string ApplicationPath();

/// The directories of the host's PATH.
std::vector<std::string> SearchPath();

std::optional<std::string> DosGetEnvironment(std::string_view name);

/// A block of 256 bytes, whose word at 2Ch is the selector of the environment.
Selector ProgramSegmentPrefix();

/// Zero-terminated NAME=value texts, and an empty one after the last.
Selector EnvironmentBlock();

}  // namespace zem
