#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zem {

/// What stands behind CON: and VID:, the current program window and the keyboard.
class Console {
 public:
  virtual ~Console() = default;

  /// A line ends in CR LF. The text may lie in the string space.
  virtual void Write(std::string_view text) = 0;

  /// Waits for a key and returns its character code.
  virtual uint8_t WaitForKey() = 0;

  /// The next comma-separated item of the input line. If none is left, the user is asked for a new
  /// line of at most that many characters.
  virtual std::string NextItem(int maxLength) = 0;

  /// A statement has selected the console: forgets the rest of the input line, and the prompt.
  virtual void ForgetInput() = 0;
};

/// Set before the first run.
inline Console* gConsole = nullptr;

}  // namespace zem
