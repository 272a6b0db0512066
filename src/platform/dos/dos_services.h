#pragma once

#include "platform/base/registers.h"

namespace zem {

/// INT 21h: the version, clock, drive, directory, search, file and program functions. Any other
/// function sets the carry flag and reports an invalid function in AX.
void CallDos(Registers& registers);

/// INT 5Ch: reports that there is no network.
void CallNetBios(Registers& registers);

}  // namespace zem
