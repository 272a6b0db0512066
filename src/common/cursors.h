#pragma once

#include <array>
#include <string_view>

#include "common/value_slot.h"

namespace zem {

/// What a handler works on. It is entered with the program counter at its first operand word, takes
/// its operands and its arguments (the first one deepest), and leaves the counter at the next
/// token.
///
/// All three cursors point into far memory, and the run loop stops them before they leave it, so a
/// handler need not check them. It must not trust what it reads through them, though: a program can
/// POKE into its own code, stacks and descriptors. A count or an index that was read there may
/// steer far memory, but must be checked before it touches the host's.
///
/// The hot handlers are inlined into the loop, which keeps these members in registers. That holds
/// only while none of them hands its Cursors to a function that is not inline.
struct Cursors {
  const uint8_t* programCounter;
  ValueSlot* valueTop;
  uint8_t* controlTop;  ///< The first free byte of the control stack.
  uint8_t* memory;      ///< gFarBase, at hand.

  template <typename T>
  T NextOperand() {
    const T operand = Load<T>(programCounter);
    programCounter += sizeof(T);
    return operand;
  }

  uint16_t NextWord() { return NextOperand<uint16_t>(); }
  void SkipWords(int count) { programCounter += 2 * count; }

  /// A counted text, padded to whole words.
  std::string_view NextText() {
    const uint16_t length = NextWord();
    const std::string_view text = AsText({programCounter, length});
    SkipWords((length + 1) / 2);
    return text;
  }

  /// Depth 0 is the topmost slot.
  ValueSlot& Top(int depth = 0) const { return valueTop[-depth]; }
  ValueSlot& Push() { return *++valueTop; }
  void Drop(int count = 1) { valueTop -= count; }

  /// The slot keeps its contents until the next push.
  const ValueSlot& Pop() { return *valueTop--; }

  void PushDouble(double value) { Push().SetDouble(value); }
  void PushLong(int32_t value) { Push().SetLong(value); }
  void PushTruth(bool value) { Push().SetTruth(value); }
  void PushAddress(FarAddress address) { Push().SetAddress(address); }

  double PopDouble() { return Pop().Double(); }
  int32_t PopLong() { return Pop().Long(); }
  FarAddress PopAddress() { return Pop().Address(); }

  /// Several integer arguments in the order in which they were written, each cut to T:
  ///   auto [x, y] = cursors.PopArguments<2, int16_t>();
  template <int kCount, typename T = int32_t>
  std::array<T, kCount> PopArguments() {
    Drop(kCount);
    std::array<T, kCount> arguments;
    for (int i = 0; i < kCount; ++i) arguments[i] = static_cast<T>(valueTop[i + 1].Long());
    return arguments;
  }

  template <typename T>
  FarRef<T> At(FarAddress address) const {
    return FarRef<T>(memory + address);
  }

  FarAddress AddressOf(const void* farBytes) const {
    return static_cast<FarAddress>(static_cast<const uint8_t*>(farBytes) - memory);
  }
};

}  // namespace zem
