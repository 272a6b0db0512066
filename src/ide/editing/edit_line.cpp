/*
 * Edits one line of text in memory, together with its cursor column. The methods keep the column
 * within the text and the text within kCapacity: SetColumn pads with blanks when the cursor moves
 * beyond the end, and ReplaceAtCursor cuts what grows too long. Load clears the change flag and
 * Assign sets it, which is how a caller learns whether there is something to store.
 */
#include "ide/editing/edit_line.h"

#include <algorithm>

#include "platform/base/text_scanning.h"
#include "platform/user/ansi_strings.h"

namespace zem::ide {
namespace {

constexpr size_t kTabWidth = 8;

}  // namespace

std::string_view EditLine::Trimmed() const {
  return WithoutTrailingBlanks(Text());
}

void EditLine::Load(std::string_view text) {
  text_ = text.substr(0, kCapacity);
  isChanged_ = false;
  SetColumn(column_);
}

void EditLine::Assign(std::string_view text) {
  Load(text);
  isChanged_ = true;
}

void EditLine::SetColumn(size_t column) {
  column_ = std::min(column, kCapacity);
  if (text_.size() < column_) text_.resize(column_, ' ');
}

void EditLine::MoveLeft(size_t columns) {
  column_ -= std::min(columns, column_);
}

void EditLine::MoveRight() {
  SetColumn(column_ + 1);
}

void EditLine::MoveToFirstNonBlank() {
  // On a blank line the search gives npos, the largest size_t, so the smaller value is the text's
  // end.
  column_ = std::min(text_.find_first_not_of(' '), text_.size());
}

void EditLine::MoveToEnd() {
  text_.resize(Trimmed().size());
  column_ = text_.size();
}

void EditLine::MoveToNextTabStop() {
  // Column 5 goes to 8, and column 8 to 16.
  SetColumn((column_ / kTabWidth + 1) * kTabWidth);
}

void EditLine::MoveTabWidthLeft() {
  MoveLeft(kTabWidth);
}

void EditLine::TypeChar(char character) {
  // These two would end the line, for the compiler or in a listing.
  if (character == '\0' || character == '\n' || column_ == kCapacity) return;
  ReplaceAtCursor(isInserting_ ? 0 : 1, {&character, 1});
}

void EditLine::Delete() {
  if (column_ < text_.size()) ReplaceAtCursor(1, "");
}

void EditLine::Backspace() {
  if (column_ == 0) return;
  --column_;
  Delete();
}

void EditLine::ReplaceAtCursor(size_t count, std::string_view text) {
  text_.replace(column_, count, text);
  text_.resize(std::min(text_.size(), kCapacity));
  isChanged_ = true;
  SetColumn(column_ + text.size());
}

void EditLine::InsertAtCursor(std::string_view text) {
  // Cuts the insertion rather than the text already there. The subtraction cannot wrap, as the
  // text never exceeds kCapacity.
  text = text.substr(0, kCapacity - text_.size());
  text_.insert(column_, text);
  isChanged_ |= !text.empty();
}

std::string EditLine::CutToEnd() {
  std::string rest = text_.substr(column_);
  text_.resize(column_);
  isChanged_ |= !rest.empty();
  return rest;
}

std::string_view EditLine::WordAtCursor() const {
  if (column_ == text_.size() || !IsCharAlphaNumeric(text_[column_])) return {};
  size_t start = column_;
  while (start > 0 && IsCharAlphaNumeric(text_[start - 1])) --start;
  size_t end = column_;
  while (end < text_.size() && IsCharAlphaNumeric(text_[end])) ++end;
  // A view into text_, valid until the line is next edited or loaded.
  return Text().substr(start, end - start);
}

}  // namespace zem::ide
