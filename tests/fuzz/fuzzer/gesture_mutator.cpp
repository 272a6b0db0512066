#include "gesture_mutator.h"

#include <random>

#include "fuzz/doors/byte_user.h"
#include "fuzz/doors/doors.h"
#include "listing_mutator.h"
#include "platform/base/constants.h"

namespace zem::fuzz {
namespace {

constexpr int kKeys[] = {VK_LEFT,   VK_RIGHT,  VK_UP,   VK_DOWN,   VK_DOWN,   VK_HOME, VK_END,
                         VK_PRIOR,  VK_NEXT,   VK_BACK, VK_DELETE, VK_INSERT, VK_TAB,  VK_SPACE,
                         VK_RETURN, VK_ESCAPE, VK_F1,   VK_F2,     VK_F3,     VK_F4,   VK_F5,
                         VK_F6,     VK_F7,     VK_F8,   VK_F9,     VK_F10,    VK_F11,  VK_F12};

constexpr unsigned kModifiers[] = {kNoModifiers, kNoModifiers, kShiftKey,
                                   kControlKey,  kAltKey,      kControlKey | kShiftKey};

constexpr std::string_view kTexts[] = {"\n",
                                       "\n",
                                       "\x1B",
                                       "\t",
                                       "a",
                                       "A\n",
                                       "1\n",
                                       "99999\n",
                                       "a\t(((((((((((((((((((((((((((((((\n",
                                       "PROCEDURE p\n",
                                       "RETURN\n",
                                       "FUNCTION f$(a)\n",
                                       "DEFINT \"a-z\"\n",
                                       "PRINT a$\n",
                                       "NEW\n",
                                       "RUN\n",
                                       "@p\n",
                                       "LOAD \"A\"\n",
                                       "SAVE \"A\"\n",
                                       "CHAIN \"A\"\n",
                                       "DO\n",
                                       "CLEAR\n"};

std::string AnyGesture(std::mt19937& random) {
  const auto below = [&](size_t limit) { return random() % limit; };
  const auto byte = [&](size_t limit) { return static_cast<char>(below(limit)); };
  const auto letter = [&] {
    return static_cast<int>(below(5) == 0 ? '0' + below(10) : 'A' + below(26));
  };
  const size_t choice = below(20);
  if (choice < 6)
    return KeyGesture(kKeys[below(std::size(kKeys))], kModifiers[below(std::size(kModifiers))]);
  if (choice < 9) return KeyGesture(letter(), below(3) == 0 ? kAltKey : kControlKey);
  if (choice < 12)
    return KeyGesture(below(2) == 0 ? 'K' : 'Q', kControlKey) + static_cast<char>(letter());
  if (choice < 14) return std::string(kTexts[below(std::size(kTexts))]);
  if (choice < 17)
    return {static_cast<char>(kClick + below(6)), byte(214), byte(below(2) == 0 ? 20 : 160)};
  if (choice < 18) return {static_cast<char>(kTurnWheel + below(8)), byte(256), byte(256)};

  // Any item of any menu.
  std::string keys = KeyGesture(VK_MENU);
  for (size_t right = below(6); right > 0; --right) keys += KeyGesture(VK_RIGHT);
  for (size_t down = below(14); down > 0; --down) keys += KeyGesture(VK_DOWN);
  return keys + KeyGesture(VK_RETURN);
}

}  // namespace

std::string KeyGesture(int virtualKey, unsigned modifiers) {
  return {kPressKey, static_cast<char>(virtualKey), static_cast<char>(modifiers)};
}

std::string EditingGestures(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::string gestures;
  while (count-- > 0) gestures += AnyGesture(random);
  return gestures;
}

std::string MutateSession(std::string_view input, unsigned seed) {
  std::mt19937 random(seed);
  std::string listing(input.substr(0, input.find(kGesturesFollow)));
  std::string gestures(input.substr(std::min(listing.size() + 1, input.size())));
  const size_t place = random() % 2 == 0 ? gestures.size() : random() % (gestures.size() + 1);
  const unsigned choice = random() % 8;
  if (choice < 2) {
    listing = MutateListing(listing, seed);
  } else if (choice < 3) {
    gestures.erase(place / 2, random() % 20);
  } else {
    gestures.insert(place, EditingGestures(1 + random() % 4, random()));
  }
  return listing + kGesturesFollow + gestures;
}

}  // namespace zem::fuzz
