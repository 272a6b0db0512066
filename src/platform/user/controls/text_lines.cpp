/*
 * Measures text in pixels and splits it into lines. Advance carries a running x over one
 * character, and the other measurements repeat it from the start of a line, because a tab's width
 * depends on where it begins. BreakIntoLines counts what fits and lets the word breaker move the
 * break; LineOfPosition searches the ascending starts it produced.
 */
#include "platform/user/controls/text_lines.h"

#include <algorithm>
#include <cstdint>

namespace zem::user {
namespace {

constexpr int kFarthestX = 1 << 28;

int CountFitting(std::string_view text, const CharacterWidths& widths, int width) {
  int count = 0;
  for (int x = 0; count < std::ssize(text); ++count) {
    x = widths.Advance(x, text[count]);
    if (x > width) break;
  }
  return count;
}

}  // namespace

// From kFarthestX on, x stands still, which keeps long lines from overflowing an int. The first
// stop beyond x wins, so tabStops must ascend. With an interval of 8, a tab at 16 leads to 24.
int CharacterWidths::Advance(int x, char character) const {
  if (x >= kFarthestX) return x;
  if (character != '\t') return x + widths[static_cast<uint8_t>(character)];
  for (const int stop : tabStops) {
    if (stop > x) return stop;
  }
  const int interval = std::max(tabInterval, 1);
  return (x / interval + 1) * interval;
}

int CharacterWidths::WidthOf(std::string_view line) const {
  int x = 0;
  for (const char character : line) x = Advance(x, character);
  return x;
}

int CharacterWidths::ColumnAt(std::string_view line, int x) const {
  int column = 0;
  for (int left = 0; column < std::ssize(line); ++column) {
    const int right = Advance(left, line[column]);
    // A character from 0 to 7 is split at 4: x = 3 gives the column before it, x = 4 the one
    // after.
    if (x < (left + right + 1) / 2) break;
    left = right;
  }
  return column;
}

int BreakAtBlank(std::string_view rest, int fitting) {
  // The first character that does not fit is searched too: "ab cd" with 2 fitting breaks at 3.
  const size_t blank = rest.find_last_of(" \t", fitting);
  if (blank == std::string_view::npos) return fitting;
  return static_cast<int>(std::min(rest.find_first_not_of(' ', blank + 1), rest.size()));
}

std::vector<TextLine> BreakIntoLines(std::string_view text, const CharacterWidths& widths,
                                     int width, const WordBreaker& breaker) {
  std::vector<TextLine> lines;
  for (int start = 0;;) {
    const size_t lineFeed = text.find('\n', start);
    int end = static_cast<int>(std::min(lineFeed, text.size()));
    if (lineFeed != std::string_view::npos && end > start && text[end - 1] == '\r') --end;

    // Runs once even for an empty paragraph, which still gets its line.
    do {
      const std::string_view rest = text.substr(start, end - start);
      const int all = end - start;
      int length = width > 0 ? CountFitting(rest, widths, width) : all;
      // Taking at least one character keeps the loop moving when not even one fits.
      if (length < all) length = std::clamp(breaker(rest, length), 1, all);
      lines.push_back({start, length, length < all});
      start += length;
    } while (start < end);

    if (lineFeed == std::string_view::npos) return lines;
    start = static_cast<int>(lineFeed) + 1;
  }
}

int LineOfPosition(const std::vector<TextLine>& lines, int position) {
  const auto behind =
      std::upper_bound(lines.begin(), lines.end(), position,
                       [](int at, const TextLine& line) { return at < line.start; });
  return std::max(static_cast<int>(behind - lines.begin()) - 1, 0);
}

}  // namespace zem::user
