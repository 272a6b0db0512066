#pragma once

// The settings of a serial line, and their translation to the host's.

#include <optional>
#include <string_view>

#include "platform/dos/comm.h"

namespace zem::dos {

inline constexpr int kPortsOfEachKind = 4;

/// From "COM1" or "lpt2:".
std::optional<int> PortIdOf(std::string_view name);

/// 9600 baud, 8 bits, no parity, one stop bit.
CommSettings DefaultCommSettings(int id);

/// Returns 0 or an IE_ error. For a file or a printer the settings are only checked.
int ApplyCommSettings(int descriptor, const CommSettings& settings);

/// The terminal's present speed, or 0 if it has none that a port can have.
uint16_t BaudRateOf(int descriptor);

}  // namespace zem::dos
