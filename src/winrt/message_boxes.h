#pragma once

#include "common/error.h"

namespace zem {

/// The error that ended the last run; 0 if none did. The editor clears it when a run starts.
inline int16_t gLastError = 0;

/// Keeps the code as the last error, and shows its text in a box unless it is "Stopped".
void ShowRunTimeError(ErrorCode code);

}  // namespace zem
