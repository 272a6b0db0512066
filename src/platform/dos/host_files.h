#pragma once

// What the files of this folder share about the host.

#include <cerrno>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/clock.h"
#include "platform/dos/dos_error.h"

namespace zem::dos {

DosError FromHostError(int hostError);

/// For the result of a host call that gives 0 or sets errno.
inline DosError ErrorOfCall(int result) {
  return result == 0 ? DosError::None : FromHostError(errno);
}

/// Counts a file operation, and tells whether a test has ordered this one to fail.
bool FailsForTest();

/// The host folder that is C:, without a slash at its end; so normally empty.
const std::string& HostRoot();

inline bool IsConfined() {
  return !HostRoot().empty();
}

/// In no order, and without "." and "..".
std::vector<std::string> HostNamesIn(const std::string& hostDirectory);

/// The name in ANSI, or its alias if it cannot be written in a DOS path.
std::string DosNameOf(std::string_view hostName);
std::string ShortNameOf(std::string_view hostName);

/// Folds the accented letters too.
std::string FoldCase(std::string_view name);

DateTime FromHostTime(std::time_t time);
std::time_t ToHostTime(const DateTime& time);

/// Makes writing to a closed pipe, or beyond the size limit, an error instead of a fatal signal.
void IgnoreWriteSignals();

}  // namespace zem::dos
