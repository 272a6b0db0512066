#include "standard_streams.h"

#include <cstdio>
#include <string>

#include "platform/base/ansi_text.h"

namespace zem::test {

std::optional<char> ReadTypedKey() {
  static std::string line;
  static size_t taken = 0;
  if (taken == line.size()) {
    // Whoever is typing wants to see the prompt first.
    std::fflush(stdout);
    std::string utf8;
    for (int c = 0; c != '\n' && (c = std::getchar()) != EOF;) utf8 += static_cast<char>(c);
    if (utf8.ends_with("\r\n")) utf8.erase(utf8.size() - 2, 1);
    line = Utf8ToAnsi(utf8);
    taken = 0;
  }
  if (line.empty()) return std::nullopt;
  return line[taken++];
}

void CopyToStandardOutput(std::string_view ansi) {
  // The two halves of a line end may come in two calls.
  static bool returnIsPending = false;
  for (const char c : AnsiToUtf8(ansi)) {
    if (returnIsPending && c != '\n') putchar_unlocked('\r');
    returnIsPending = c == '\r';
    if (!returnIsPending) putchar_unlocked(c);
  }
}

}  // namespace zem::test
