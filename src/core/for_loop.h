#pragma once

// FOR and NEXT, for each type of counter, direction and storage.

#include <cmath>
#include <limits>

#include "common/variable_storage.h"
#include "core/flow.h"

namespace zem::core {

enum class Direction { To, DownTo, Step };

/// What must stay free of the interpreter stack when a loop has been entered.
inline constexpr int kLoopRoom = 8192;

/// The payload of a loop frame: the step if there is one, then the limit.
template <typename Value, Direction kDirection>
struct LoopFrame {
  static constexpr int kLimitAt = kDirection == Direction::Step ? sizeof(Value) : 0;
  static constexpr int kPayloadBytes = std::max<int>(kLimitAt + sizeof(Value), sizeof(uint16_t));
  static constexpr int kBytes = kPayloadBytes + sizeof(FrameType);
  static constexpr auto kType = static_cast<FrameType>(-kPayloadBytes);
};

/// Arithmetic on an integer counter. The step of a byte counter is a signed byte.
template <typename Engine, typename Value>
struct Counter {
  using Step = std::make_signed_t<Value>;

  static Value Pop(Cursors& cursors) { return static_cast<Value>(cursors.PopLong()); }
  static bool IsAbove(Value a, Value b) { return a > b; }
  static bool StartsDownward(Step step) { return step < 0; }

  /// A word or byte loop with a step of 0 starts upward, but is tested as if it went down.
  static bool GoesDownward(Step step) { return sizeof(Value) == 4 ? step < 0 : step <= 0; }

  /// False if the counter has wrapped, which ends the loop.
  static bool Advance(Value& counter, Step step) {
    return !__builtin_add_overflow(counter, step, &counter) && (sizeof(Value) > 1 || step != 0);
  }
};

template <typename Engine>
struct Counter<Engine, double> {
  using Step = double;

  static double Pop(Cursors& cursors) { return cursors.PopDouble(); }
  static bool IsAbove(double a, double b) { return Engine::Less(b, a); }
  static bool StartsDownward(double step) { return std::signbit(step); }
  static bool GoesDownward(double step) { return std::signbit(step); }

  static bool Advance(double& counter, double step) {
    counter = Engine::Add(counter, step);
    return true;
  }
};

template <typename Engine, typename Value, typename Storage, Direction kDirection>
Flow For(Cursors& cursors) {
  using Count = Counter<Engine, Value>;
  using Frame = LoopFrame<Value, kDirection>;
  uint8_t* frame = cursors.controlTop;

  bool downward = kDirection == Direction::DownTo;
  if constexpr (kDirection == Direction::Step) {
    const auto step = static_cast<typename Count::Step>(Count::Pop(cursors));
    Store<typename Count::Step>(frame, step);
    downward = Count::StartsDownward(step);
  }
  const Value limit = Count::Pop(cursors);
  const Value start = Count::Pop(cursors);
  Storage::template Operand<Value>(cursors) = start;
  const uint16_t behindNext = cursors.NextWord();
  if (downward ? Count::IsAbove(limit, start) : Count::IsAbove(start, limit)) {
    return Jump(cursors, behindNext);
  }

  if (!HasControlRoom(cursors, frame + Frame::kBytes, kLoopRoom)) RaiseError(ERR_STACK_OVERFLOW);
  Store<Value>(frame + Frame::kLimitAt, limit);
  Store<FrameType>(frame + Frame::kPayloadBytes, Frame::kType);
  SetControlTop(cursors, frame + Frame::kBytes);
  gLinePtr = cursors.programCounter;
  return Flow::Onward;
}

template <typename Engine, typename Value, typename Storage, Direction kDirection>
Flow Next(Cursors& cursors) {
  using Count = Counter<Engine, Value>;
  using Frame = LoopFrame<Value, kDirection>;
  const uint8_t* frame = cursors.controlTop - Frame::kBytes;

  typename Count::Step step = kDirection == Direction::DownTo ? -1 : 1;
  if constexpr (kDirection == Direction::Step) step = Load<typename Count::Step>(frame);
  const Value limit = Load<Value>(frame + Frame::kLimitAt);
  FarRef<Value> variable = Storage::template Operand<Value>(cursors);
  const uint16_t body = cursors.NextWord();

  Value counter = variable;
  const bool advanced = Count::Advance(counter, step);
  variable = counter;
  const bool passed =
      Count::GoesDownward(step) ? Count::IsAbove(limit, counter) : Count::IsAbove(counter, limit);
  if (advanced && !passed) [[likely]] {
    return Jump(cursors, body);
  }

  DropLoopFrame(cursors);
  gLinePtr = cursors.programCounter;
  return Flow::Onward;
}

}  // namespace zem::core
