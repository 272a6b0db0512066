#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zem::fuzz {

using Texts = std::vector<std::string>;

Texts SplitLines(std::string_view text);

/// Every listing of the project.
Texts AllListings();

/// Sound inputs to begin with, beside those below tests/fuzz/inputs.
Texts SeedsFor(std::string_view door);

}  // namespace zem::fuzz
