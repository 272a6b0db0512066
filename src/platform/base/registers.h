#pragma once

#include <cstdint>

#include "platform/base/far_memory.h"

namespace zem {

/// One 32-bit register, with its low word and that word's two bytes.
struct Register {
  uint32_t value = 0;

  constexpr uint16_t Word() const { return LowWord(value); }
  constexpr uint8_t Low() const { return static_cast<uint8_t>(value); }
  constexpr uint8_t High() const { return static_cast<uint8_t>(value >> 8); }

  constexpr void SetWord(uint32_t word) { value = (value & 0xFFFF0000) | (word & 0xFFFF); }
  constexpr void SetLow(uint32_t byte) { value = (value & 0xFFFFFF00) | (byte & 0xFF); }
};

/// The processor's registers, as an interrupt or a machine-code routine takes and leaves them.
struct Registers {
  static constexpr uint32_t kCarryFlag = 1;

  Register ax, bx, cx, dx, si, di, bp, sp, ip, flags;
  Register cs, ds, es, ss, fs, gs;

  constexpr bool Carry() const { return (flags.value & kCarryFlag) != 0; }
  constexpr void SetCarry(bool set) { flags.value = (flags.value & ~kCarryFlag) | (set ? 1 : 0); }

  /// DX:AX
  constexpr uint32_t LongResult() const { return MakeLong(ax.Word(), dx.Word()); }
  constexpr void SetLongResult(uint32_t result) {
    ax.SetWord(result);
    dx.SetWord(HighWord(result));
  }
};

}  // namespace zem
