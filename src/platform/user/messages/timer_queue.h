#pragma once

#include <optional>

#include "platform/user/messages/message_filter.h"

namespace zem::user {

/// The WM_TIMER that has been due for longest. Taking it starts its timer's next period.
std::optional<Message> FindTimerMessage(const MessageFilter& filter, bool take);

std::optional<uint32_t> TimeToNextTimer(const MessageFilter& filter);

/// Anyone can post a WM_TIMER; only the procedure of a running timer may be called for it.
bool IsTimerProcedure(FarAddress procedure);

}  // namespace zem::user
