#pragma once

#include <string>

#include "platform/host/headless_host.h"

namespace zem::fuzz {

/// A byte from the blank upwards is typed, and so are Tab, the line feed and Escape. The others
/// stand for these, and take the bytes behind them as operands.
enum Gesture : char {
  kPressKey,    ///< virtual key, Modifiers
  kHoldKey,     ///< virtual key
  kReleaseKey,  ///< virtual key
  kClick,       ///< x, y in steps of kMouseStep
  kDoubleClick,
  kRightClick,
  kButtonDown,
  kButtonUp,
  kMoveMouse,
  kTurnWheel = 11,  ///< signed steps
  kPressBreak,
  kLetTimePass = 14,  ///< seconds
  kResizeScreen,      ///< width, height like x, y
  kCloseHost,
  kLoseFocus,
  kCopyOutside,  ///< a length and a text, for the host's clipboard
};

/// A host whose user does what a string of bytes says: one gesture whenever the application waits.
class ByteUser : public HeadlessHost {
 public:
  static constexpr int kMouseStep = 3;

  explicit ByteUser(std::string gestures);

  /// Throws OutOfSteps if there is no gesture left.
  void Wait(std::optional<uint32_t> milliseconds) override;
  /// Spends a step: a message loop can be kept busy without ever waiting.
  std::optional<HostEvent> PollEvent() override;
  void MakeGesture();

 private:
  uint8_t NextByte();
  Point NextPoint();
  void CopyOutside();

  std::string gestures_;
  size_t next_ = 0;
};

/// Gestures that answer questions, work controls and open menus, always the same for one seed.
std::string AimlessGestures(unsigned seed);

}  // namespace zem::fuzz
