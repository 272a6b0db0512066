#pragma once

// Reading and keeping gBookmarks: the ten bookmarks and the two ends of the block.

#include <optional>

namespace zem::ide {

inline constexpr int kBookmarkCount = 10;

/// The bookmarks that the editor sets by itself.
enum AutomaticMark {
  kLastChangeMark = 0,
  kRunStartMark = 7,
  kRunErrorMark = 8,
  kSearchStartMark = 9,  ///< also set by direct mode
};

/// From `first` up to but not including `end`.
struct LineRange {
  int first = 0;
  int end = 0;

  int Count() const { return end - first; }
  bool Contains(int line) const { return line >= first && line < end; }
};

/// Nothing unless both ends are set and in order. Marks may lie beyond the program; this does not.
std::optional<LineRange> MarkedBlock();

void MarkBlock(LineRange block);
void UnmarkBlock();

void SetBookmarkToCurrentLine(int number);

/// A line has come (+1) or gone (-1) at the current line: the marks below it follow their lines.
void ShiftMarks(int by);

/// Moves both ends of the block, as far as they are set.
void ShiftBlock(int by);

}  // namespace zem::ide
