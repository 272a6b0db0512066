/*
 * Plays a user from a string of bytes, on a simulated clock. The application's own calls drive it:
 * each Wait moves the clock and makes one gesture, whose events PollEvent then hands out. Both
 * calls spend steps, so an application that keeps waiting or polling is cut off in the end.
 */
#include "fuzz/doors/byte_user.h"

#include <random>

#include "fuzz/doors/budget.h"
#include "platform/base/constants.h"
#include "platform/base/tick.h"

namespace zem::fuzz {
namespace {

using Kind = HostEvent::Kind;

constexpr Point kScreenSize = {640, 480};
constexpr int kStepsPerWait = 100;
constexpr uint32_t kLongestWait = 60'000;
constexpr uint32_t kThinkingTime = 50;

}  // namespace

ByteUser::ByteUser(std::string gestures)
    : HeadlessHost(Clock::Simulated, kScreenSize), gestures_(std::move(gestures)) {}

void ByteUser::Wait(std::optional<uint32_t> milliseconds) {
  SpendSteps(kStepsPerWait);
  // Checked here because NextByte never fails: it would go on supplying blanks for ever.
  if (next_ == gestures_.size()) throw OutOfSteps{};
  // A wait without a limit counts as 50 milliseconds, and no wait moves the clock by more than a
  // minute.
  Advance(std::min(milliseconds.value_or(kThinkingTime), kLongestWait));
  MakeGesture();
}

std::optional<HostEvent> ByteUser::PollEvent() {
  SpendSteps(1);
  gFrameDue = true;
  return HeadlessHost::PollEvent();
}

uint8_t ByteUser::NextByte() {
  // A gesture cut off by the end of the string gets blanks as operands, so a missing coordinate
  // becomes 32 * 3 = 96.
  return next_ < gestures_.size() ? gestures_[next_++] : ' ';
}

Point ByteUser::NextPoint() {
  // Coordinates run from 0 to 255 * 3 = 765, so a point can also lie outside the 640 by 480
  // screen.
  const int x = NextByte() * kMouseStep;
  return {x, NextByte() * kMouseStep};
}

void ByteUser::CopyOutside() {
  std::string text(NextByte(), ' ');
  for (char& c : text) c = static_cast<char>(NextByte());
  SetClipboardText(text);
}

void ByteUser::MakeGesture() {
  const auto gesture = static_cast<char>(NextByte());
  switch (gesture) {
    case kPressKey: {
      // Read in a statement of its own, as the order in which call arguments are evaluated is not
      // fixed.
      const int key = NextByte();
      return Press(key, NextByte());
    }
    case kHoldKey:
      return KeyDown(NextByte());
    case kReleaseKey:
      return KeyUp(NextByte());
    case kClick:
      return Click(NextPoint());
    case kDoubleClick:
      return DoubleClick(NextPoint());
    case kRightClick:
      return Click(NextPoint(), MouseButton::Right);
    case kButtonDown:
      return ButtonDown(NextPoint());
    case kButtonUp:
      return ButtonUp(NextPoint());
    case kMoveMouse:
      return MoveMouse(NextPoint());
    case kTurnWheel:
      // The byte counts as signed, so 0xFF turns the wheel by -1.
      return Send({.kind = Kind::Wheel, .wheelSteps = static_cast<int8_t>(NextByte())});
    case kPressBreak:
      return PressBreak();
    case kLetTimePass:
      return Advance(NextByte() * 1000);
    case kResizeScreen: {
      const Point size = NextPoint();
      // Adding 1 keeps both sides above zero when the operands are 0.
      return Resize({size.x + 1, size.y + 1});
    }
    case kCloseHost:
      return RequestClose();
    case kLoseFocus:
      return Send({.kind = Kind::FocusLost});
    case kCopyOutside:
      return CopyOutside();
    default:
      Type({&gesture, 1});
      // Printable characters that follow each other are typed in one gesture. Tab, the line feed
      // and Escape are typed alone.
      while (gesture >= ' ' && next_ < gestures_.size() && gestures_[next_] >= ' ') {
        Type({&gestures_[next_++], 1});
      }
  }
}

std::string AimlessGestures(unsigned seed) {
  constexpr size_t kLength = 300;
  constexpr std::string_view kTyped = "\n\n\n\n\t\x1B 1,a";
  constexpr char kKeys[] = {VK_LEFT, VK_RIGHT,  VK_UP,   VK_DOWN, VK_HOME, VK_END,
                            VK_NEXT, VK_DELETE, VK_BACK, VK_F4,   VK_F10,  VK_SPACE};
  std::minstd_rand random(seed);
  // Uses the remainder instead of a standard distribution, whose results may differ between
  // libraries; the generator's own sequence is fixed by the standard.
  const auto below = [&](size_t limit) { return static_cast<char>(random() % limit); };
  std::string gestures;
  while (gestures.size() < kLength) {
    gestures += kTyped[below(kTyped.size())];
    if (below(2) == 0) gestures += {kPressKey, kKeys[random() % sizeof kKeys], below(kAltKey + 1)};
    // The six gestures from kClick to kMoveMouse follow each other in the enum and take the same
    // two operands. Points reach up to 297, 237.
    if (below(2) == 0) gestures += {static_cast<char>(kClick + below(6)), below(100), below(80)};
    if (below(40) == 0) gestures += kPressBreak;
  }
  return gestures;
}

}  // namespace zem::fuzz
