#pragma once

// For tests and fuzzing. All file access goes through this folder, so these reach all of it.

#include <string_view>

namespace zem {

/// Lets that many file operations (open, read, write, commit, close, rename, delete, make or remove
/// a directory) succeed and fails the next one. A negative count takes the order back.
void FailFileOperationAfter(int count);

/// True while the failure ordered by FailFileOperationAfter is still to come.
bool IsFileFailurePending();

/// Makes an existing host folder the root of C: and the current directory, with C:\WINDOWS as the
/// Windows directory. Host programs and the standard devices are refused. An empty path ends it.
void ConfineFilesTo(std::string_view hostFolder);

}  // namespace zem
