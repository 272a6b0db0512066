#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zem::user {

/// The lines that LB_DIR adds: files, then "[directories]", then "[-c-]". `kinds` is as for
/// DlgDirList.
std::vector<std::string> DirectoryEntries(std::string_view pattern, uint16_t kinds);

}  // namespace zem::user
