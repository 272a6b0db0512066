#pragma once

#include <string>

namespace zem {

/// The full path of the folder that holds the running executable; empty if the host will not tell.
std::string ExecutableDirectory();

}  // namespace zem
