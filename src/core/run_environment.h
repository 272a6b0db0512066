#pragma once

#include <optional>
#include <string_view>

namespace zem {

/// What the core needs from the folders above it.
class RunEnvironment {
 public:
  virtual ~RunEnvironment() = default;

  /// True if the Break key is down, or was since the last call.
  virtual bool IsBreakKeyDown() = 0;

  /// True if the user wants the program to stop.
  virtual bool AskStop() = 0;

  /// Prints a line for TRON, to the console if there is no channel number.
  virtual void PrintTrace(std::optional<int> channel, std::string_view line) = 0;

  virtual void CloseAllChannels() = 0;
};

/// Set before the first run.
inline RunEnvironment* gRunEnvironment = nullptr;

}  // namespace zem
