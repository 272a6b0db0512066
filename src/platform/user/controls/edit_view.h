#pragma once

// What an edit control shows: its text laid out in a rectangle and scrolled.

#include <string>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/user/controls/text_lines.h"

namespace zem::user {

struct EditFormat {
  Rect area;
  bool isMultiline = false;
  bool wraps = false;
  int alignment = 0;  ///< ES_LEFT, ES_CENTER or ES_RIGHT.
  char passwordCharacter = 0;
  WordBreaker breaker = BreakAtBlank;
};

class EditView {
 public:
  void SetFont(FontHandle font);

  /// In dialog units. A single stop repeats, and none means one every eight characters.
  void SetTabStops(std::vector<int16_t> stops);
  void LayOut(std::string text, const EditFormat& format);

  const Rect& Area() const { return format_.area; }
  int LineHeight() const { return lineHeight_; }
  int AverageWidth() const { return averageWidth_; }
  const std::vector<TextLine>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  int LineOf(int position) const { return LineOfPosition(lines_, position); }
  int VisibleLines() const { return std::max(Area().Height() / lineHeight_, 1); }

  int TopLine() const { return topLine_; }
  int LastTopLine() const { return std::max(LineCount() - VisibleLines(), 0); }
  int ScrollX() const { return scrollX_; }
  int LastScrollX() const;
  void ScrollTo(int topLine, int scrollX);
  void Reveal(int position);

  /// In client coordinates, which may lie far outside the control.
  int XOf(int position) const;
  int YOf(int position) const { return Area().top + (LineOf(position) - topLine_) * lineHeight_; }
  int PositionIn(int line, int x) const;
  int PositionAt(Point point) const;

  /// On a background that is there already, in the DC's text colour.
  void Paint(DcHandle dc, int selectionStart, int selectionEnd) const;

 private:
  std::string_view TextOf(const TextLine& line) const;
  int LeftOf(const TextLine& line) const;
  void PaintRun(DcHandle dc, const TextLine& line, int y, int from, int to, bool isSelected) const;

  EditFormat format_;
  std::string text_;
  std::vector<TextLine> lines_{1};
  CharacterWidths widths_;
  std::vector<int16_t> tabStops_;
  int lineHeight_ = 1;
  int averageWidth_ = 1;
  int widest_ = 0;
  int topLine_ = 0;
  int scrollX_ = 0;
};

}  // namespace zem::user
