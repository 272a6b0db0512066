#pragma once

#include <optional>

#include "platform/user/messages.h"

namespace zem::user {

/// An edit control offers its messages here first. If it is the field of a combo box, that takes
/// the keys which concern the list, and gives their result.
std::optional<int32_t> OfferToComboBox(const Message& editMessage);

/// The combo box's message that it passes on to its list as this one.
std::optional<uint16_t> ComboMessageFor(uint16_t listMessage);

}  // namespace zem::user
