#pragma once

#include <string>

#include "platform/dos/clock.h"

namespace zem {

/// As in "05.03.1991".
std::string DateText(const DateTime& time);

/// As in "09:07:03".
std::string TimeText(const DateTime& time);

/// What TIME$ gives.
std::string GetTimeText();

}  // namespace zem
