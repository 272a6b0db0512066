#pragma once

#include <string>
#include <string_view>

#include "program/listing_form.h"

namespace zem::ide {

/// The one line that the editor holds as text, and the cursor in it. The text always reaches as far
/// as the cursor: it is padded with blanks, which do not count as a change.
class EditLine {
 public:
  static constexpr size_t kCapacity = kMaxListedLength;

  std::string_view Text() const { return text_; }
  /// Without blanks at the end.
  std::string_view Trimmed() const;
  size_t Column() const { return column_; }
  bool IsChanged() const { return isChanged_; }
  bool IsInserting() const { return isInserting_; }

  /// Takes a stored line. The cursor keeps its column.
  void Load(std::string_view text);
  /// Takes a text that is yet to be stored.
  void Assign(std::string_view text);

  void SetColumn(size_t column);
  void MoveLeft(size_t columns);
  void MoveRight();
  void MoveToFirstNonBlank();
  void MoveToEnd();
  void MoveToNextTabStop();
  void MoveTabWidthLeft();

  void ToggleInserting() { isInserting_ = !isInserting_; }
  void TypeChar(char character);
  void Delete();
  void Backspace();
  /// Puts the text in the place of `count` characters, and the cursor behind it. What is pushed
  /// beyond the capacity is lost.
  void ReplaceAtCursor(size_t count, std::string_view text);
  /// Inserts as much as there is room for. The cursor stays.
  void InsertAtCursor(std::string_view text);
  /// Removes the text from the cursor on, and returns it.
  std::string CutToEnd();

  /// The letters and digits around the cursor.
  std::string_view WordAtCursor() const;

 private:
  std::string text_;
  size_t column_ = 0;
  bool isChanged_ = false;
  bool isInserting_ = true;
};

}  // namespace zem::ide
