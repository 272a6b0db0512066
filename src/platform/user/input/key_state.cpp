/*
 * Keeps two views of the keys and buttons: how they are at the host, and how they were as of the
 * last message taken. NoteKeyAtHost feeds the first, which GetAsyncKeyState reads; NoteKeyTaken
 * feeds the second, which GetKeyState, GetKeyboardState and MouseKeyFlags read. The two can differ
 * while input is still queued.
 */
#include "platform/user/input/key_state.h"

#include <bitset>

#include "platform/base/constants.h"
#include "platform/user/host_link.h"
#include "platform/user/input/input_queue.h"

namespace zem {
namespace {

constexpr int kDownResult = INT16_MIN;
constexpr int kPressedResult = 1;

KeyboardState gTakenState;
std::bitset<256> gDownAtHost;
std::bitset<256> gPressedSinceAsked;

}  // namespace

namespace user {

void NoteKeyAtHost(uint8_t virtualKey, bool isDown) {
  gDownAtHost[virtualKey] = isDown;
  // A release does not clear this mark, so a key tapped between two calls of GetAsyncKeyState is
  // still reported.
  if (isDown) gPressedSinceAsked[virtualKey] = true;
}

bool IsDownAtHost(uint8_t virtualKey) {
  return gDownAtHost[virtualKey];
}

bool IsBreakPending() {
  return gPressedSinceAsked[VK_CANCEL];
}

void NoteKeyTaken(uint8_t virtualKey, bool isDown) {
  uint8_t& state = gTakenState[virtualKey];
  // Only the change from up to down flips the toggle; repeated key-downs of a held key leave it
  // alone.
  if (isDown && !(state & kKeyIsDown)) state ^= kKeyIsToggled;
  state = isDown ? state | kKeyIsDown : state & ~kKeyIsDown;
}

uint16_t MouseKeyFlags() {
  constexpr std::pair<int, int> kFlags[] = {{VK_LBUTTON, MK_LBUTTON},
                                            {VK_RBUTTON, MK_RBUTTON},
                                            {VK_MBUTTON, MK_MBUTTON},
                                            {VK_SHIFT, MK_SHIFT},
                                            {VK_CONTROL, MK_CONTROL}};
  uint16_t flags = 0;
  for (const auto& [key, flag] : kFlags) flags |= gTakenState[key] & kKeyIsDown ? flag : 0;
  return flags;
}

void ResetKeyState() {
  gTakenState = {};
  gDownAtHost = gPressedSinceAsked = {};
}

}  // namespace user

int GetKeyState(int virtualKey) {
  // The signed byte makes bit 7 the sign: a state of 0x81 comes back as -127.
  return static_cast<int8_t>(gTakenState[static_cast<uint8_t>(virtualKey)]);
}

void GetKeyboardState(KeyboardState& state) {
  state = gTakenState;
}

void SetKeyboardState(const KeyboardState& state) {
  gTakenState = state;
}

int GetAsyncKeyState(int virtualKey) {
  user::ServeFrameIfDue();
  const auto key = static_cast<uint8_t>(virtualKey);
  if (!gPressedSinceAsked[key]) return gDownAtHost[key] ? kDownResult : 0;
  gPressedSinceAsked[key] = false;
  // A Break that was reported here must not go on to cancel the question that it brings up.
  if (key == VK_CANCEL) user::DropQueuedBreaks();
  // A key still held gives -32767 on the first call and -32768 after that; one already released
  // gives 1, then 0. Break counts as down even after its release.
  return (gDownAtHost[key] || key == VK_CANCEL ? kDownResult : 0) | kPressedResult;
}

}  // namespace zem
