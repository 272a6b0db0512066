#pragma once

// How the text of an edit control falls into lines, and where its characters stand.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace zem::user {

/// The widths of one font's characters, and the tab stops. All are in pixels.
struct CharacterWidths {
  std::array<int, 256> widths{};

  /// Beyond the last stop, there is one every `tabInterval`.
  std::vector<int> tabStops;
  int tabInterval = 1;

  /// Where the text goes on after a character that starts at x.
  int Advance(int x, char character) const;
  int WidthOf(std::string_view line) const;

  /// The boundary between characters that is nearest to x.
  int ColumnAt(std::string_view line, int x) const;
};

struct TextLine {
  int start = 0;
  int length = 0;  ///< Without the CR LF.
  bool isWrapped = false;

  int End() const { return start + length; }
};

/// Given the rest of a paragraph and the count of its characters that fit, returns how many stay on
/// the line.
using WordBreaker = std::function<int(std::string_view rest, int fitting)>;

/// Breaks after a blank, and lets the blanks at the end of a line hang over the edge.
int BreakAtBlank(std::string_view rest, int fitting);

/// There is always one line at least. A width of 0 means no wrapping.
std::vector<TextLine> BreakIntoLines(std::string_view text, const CharacterWidths& widths,
                                     int width, const WordBreaker& breaker = BreakAtBlank);

int LineOfPosition(const std::vector<TextLine>& lines, int position);

}  // namespace zem::user
