#pragma once

// Printing through the printer driver.

#include <span>
#include <string>

namespace zem {

/// Prints the lines as one job, or as many as there were before Break was pressed. False if there
/// is no printer or the job failed.
bool PrintAsJob(std::span<const std::string> lines);

}  // namespace zem
