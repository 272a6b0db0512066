/*
 * Keeps the line numbers in gBookmarks in step with the lines as they come and go; an unset mark,
 * kNoMark, is never shifted.
 */
#include "ide/editing/marks.h"

#include <algorithm>

#include "program/program_store.h"

namespace zem::ide {
namespace {

void Shift(uint16_t& mark, int by) {
  // The sum is an int, so mark 0 shifted by -1 gives -1 and is clamped to 0 instead of wrapping.
  if (mark != kNoMark) mark = static_cast<uint16_t>(std::clamp(mark + by, 0, kMaxLineCount));
}

void ShiftIfBelowCurrentLine(uint16_t& mark, int by) {
  if (mark > gCurrentLine) Shift(mark, by);
}

}  // namespace

std::optional<LineRange> MarkedBlock() {
  const int first = gBookmarks.blockStart;
  const int end = gBookmarks.blockEnd;
  if (end == kNoMark || end < first) return std::nullopt;
  // In a program of 7 lines, marks 5 and 9 give the range from 5 to 7.
  return LineRange{std::min(first, LineCount()), std::min(end, LineCount())};
}

void MarkBlock(LineRange block) {
  gBookmarks.blockStart = static_cast<uint16_t>(block.first);
  gBookmarks.blockEnd = static_cast<uint16_t>(block.end);
}

void UnmarkBlock() {
  MarkBlock({kNoMark, kNoMark});
}

void SetBookmarkToCurrentLine(int number) {
  gBookmarks.marks[number] = static_cast<uint16_t>(gCurrentLine);
}

void ShiftMarks(int by) {
  ShiftIfBelowCurrentLine(gBookmarks.blockStart, by);
  ShiftIfBelowCurrentLine(gBookmarks.blockEnd, by);
  // Ends before kSearchStartMark, so bookmarks 0 to 8 move and 9 stays.
  for (int number = 0; number < kSearchStartMark; ++number) {
    ShiftIfBelowCurrentLine(gBookmarks.marks[number], by);
  }
}

void ShiftBlock(int by) {
  Shift(gBookmarks.blockStart, by);
  Shift(gBookmarks.blockEnd, by);
}

}  // namespace zem::ide
