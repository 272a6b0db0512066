#include "platform/kernel/far_strings.h"

namespace zem {

FarAddress lstrcpy(FarAddress destination, std::string_view source) {
  const uint32_t room = BytesLeftInBlock(destination);
  if (source.size() >= room) return 0;
  CheckedWriteText(destination, room, source);
  return destination;
}

FarAddress lstrcat(FarAddress destination, std::string_view source) {
  const auto head = CheckedText(destination);
  if (!head) return 0;
  const FarAddress end = destination + static_cast<uint32_t>(head->size());
  return lstrcpy(end, source) == 0 ? 0 : destination;
}

int lstrlen(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace zem
