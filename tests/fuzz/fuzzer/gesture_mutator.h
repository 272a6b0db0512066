#pragma once

#include <string>
#include <string_view>

namespace zem::fuzz {

std::string KeyGesture(int virtualKey, unsigned modifiers = 0);

/// That many things of the kind that the editor's user does.
std::string EditingGestures(int count, unsigned seed);

/// Changes an input of the editor's door: either its program or its gestures.
std::string MutateSession(std::string_view input, unsigned seed);

}  // namespace zem::fuzz
