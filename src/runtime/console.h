#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zem {

/// A line as the user left it. Enter asks for the line end, which the caller writes, so that it
/// moves the print column as every other output does; Ctrl+Break leaves the line open.
struct TypedLine {
  std::string text;
  bool isEntered = true;
};

/// What stands behind CON: and VID:, the current program window and the keyboard.
class Console {
 public:
  virtual ~Console() = default;

  /// A line ends in CR LF. The text may lie in the string space.
  virtual void Write(std::string_view text) = 0;

  /// Waits for a key and returns its character code. A Break ends the wait.
  virtual uint8_t WaitForKey() = 0;

  /// Lets the user edit a line of at most that many characters, until Enter or a Break. The
  /// line is left on the screen, without its line end.
  virtual TypedLine EditLine(std::string_view initialText, size_t maxLength) = 0;

  virtual void Beep() = 0;
};

/// WRAP: text that reaches the window's right edge goes on in the next line.
inline bool gWordWrap = false;

/// Set before the first run.
inline Console* gConsole = nullptr;

}  // namespace zem
