#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ide/editing/edit_line.h"
#include "ide/settings.h"
#include "platform/gdi/objects.h"

namespace zem::ide {

/// Shows a page of the program, the caret and the scroll bar in the editor's window.
///
/// It remembers what each row shows and draws only the rows that differ, so a command just changes
/// the program and never says what is to be redrawn.
class EditorView {
 public:
  explicit EditorView(WindowHandle window);

  /// Takes up the font and the colours of gSettings.
  void ApplySettings();
  /// The window's pixels are gone, or its size has changed.
  void Invalidate();
  /// Brings the window up to date, scrolling as little as will keep the cursor in sight.
  void Show(const EditLine& current, bool withCaret);

  /// The rows that a page moves by; the cursor's row is never beyond this one.
  int PageRows() const { return pageRows_; }
  int TopLine() const { return topLine_; }
  void SetTopLine(int line) { topLine_ = line; }
  /// The row of a line, if it is one where the cursor may stand.
  std::optional<int> RowOfLine(int line) const;
  /// After a jump: a line that is out of sight comes up with some lines above it.
  void BringIntoView(int line);

  // What the mouse points at.
  int LineAt(int y) const;
  size_t ColumnAt(int x, const EditLine& current) const;
  int LineAtScrollPosition(int position) const;

 private:
  struct Row {
    std::string text;
    bool isInBlock = false;
    bool operator==(const Row&) const = default;
  };

  int TextWidth(std::string_view text) const;
  int CaretX(const EditLine& current) const;
  /// Whether the page, from the first line, has a row for every place that the cursor can take.
  bool HoldsEveryLine() const;
  void FollowCursor(const EditLine& current);
  void DrawRows(const EditLine& current);
  void DrawRow(int index, const Row& row) const;
  void PlaceCaret(const EditLine& current, bool withCaret);
  void UpdateScrollBar();

  WindowHandle window_;
  DcHandle dc_;  ///< the window's own
  OwnedObject font_;
  Rect client_;
  int lineHeight_ = 1;
  int charWidth_ = 1;
  int pageRows_ = 1;
  int topLine_ = 0;
  size_t scrollColumn_ = 0;  ///< only the current line scrolls sideways
  std::vector<std::optional<Row>> shownRows_;
  std::optional<Point> caretSize_;
  int scrollRange_ = -1;
};

}  // namespace zem::ide
