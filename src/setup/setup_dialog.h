#pragma once

#include <string>

namespace zem {

/// Shows the dialog, and installs from the folder, which stands for the diskette. False if the user
/// cancelled.
bool RunSetup(const std::string& sourceDirectory);

}  // namespace zem
