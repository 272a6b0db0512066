#pragma once

#include <functional>

#include "platform/base/registers.h"

namespace zem {

/// INT 21h: the version, clock, drive, directory, search, file and program functions. Any other
/// function sets the carry flag and reports an invalid function in AX.
/// `goOn` is asked while another program runs, as by RunHostProgram.
void CallDos(
    Registers& registers, const std::function<bool()>& goOn = [] { return true; });

/// INT 5Ch: reports that there is no network.
void CallNetBios(Registers& registers);

}  // namespace zem
