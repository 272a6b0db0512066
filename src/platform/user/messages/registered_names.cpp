/*
 * Numbers names by their place in a growing list: the first gets 0xC000, the next 0xC001, so
 * entries must never be removed or reordered.
 */
#include "platform/user/messages/registered_names.h"

#include <vector>

#include "platform/base/ansi_text.h"

namespace zem::user {
namespace {

constexpr size_t kFirstNumber = 0xC000;
constexpr size_t kMostNames = 0x4000;
constexpr size_t kLongestName = 255;

std::vector<std::string> gNames;

}  // namespace

uint16_t RegisterName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return 0;
  size_t index = 0;
  while (index < gNames.size() && !EqualsIgnoringCase(gNames[index], name)) ++index;
  // A full list ends at number 0xFFFF, and one more would wrap to 0. Names already in it are found
  // before this point and still succeed.
  if (index == kMostNames) return 0;
  if (index == gNames.size()) gNames.emplace_back(name);
  return static_cast<uint16_t>(kFirstNumber + index);
}

std::string RegisteredName(uint16_t number) {
  const bool isKnown = number >= kFirstNumber && number - kFirstNumber < gNames.size();
  return isKnown ? gNames[number - kFirstNumber] : std::string();
}

}  // namespace zem::user
