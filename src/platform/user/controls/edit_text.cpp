/*
 * Holds the text and selection as one state, with a second state for undo. Edits pass through
 * Replace, which saves the state at the start of a run of changes and leaves the caret behind the
 * new text. Select and Undo end the run.
 */
#include "platform/user/controls/edit_text.h"

#include <utility>

namespace zem::user {

std::string EditText::SelectedText() const {
  return state_.text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void EditText::Reset(std::string_view text) {
  state_ = {std::string(text.substr(0, kLongestText))};
  undo_.reset();
  continuesChange_ = false;
  isModified_ = false;
}

void EditText::Select(int anchor, int caret) {
  state_.anchor = std::clamp(anchor, 0, Length());
  state_.caret = std::clamp(caret, 0, Length());
  continuesChange_ = false;
}

void EditText::ReplaceSelection(std::string_view text) {
  Replace(SelectionStart(), SelectionEnd(), text);
}

void EditText::Erase(int from, int to) {
  from = std::clamp(from, 0, Length());
  Replace(from, std::clamp(to, from, Length()), "");
}

void EditText::Replace(int from, int to, std::string_view text) {
  // Cuts the new text so that the whole never passes kLongestText.
  text = text.substr(0, kLongestText - (Length() - (to - from)));
  // Typing a, b, c saves once, so one undo removes all three. After ForgetUndo a run has to save
  // again.
  if (!continuesChange_ || !undo_) undo_ = state_;
  state_.text.replace(from, to - from, text);
  state_.anchor = state_.caret = from + static_cast<int>(text.size());
  continuesChange_ = true;
  isModified_ = true;
}

bool EditText::Undo() {
  if (!undo_) return false;
  // The swap keeps the undone state, which the next Undo brings back.
  std::swap(state_, *undo_);
  continuesChange_ = false;
  isModified_ = true;
  return true;
}

bool EditText::IsInsideLineEnd(int position) const {
  return position > 0 && position < Length() && Text()[position - 1] == '\r' &&
         Text()[position] == '\n';
}

bool EditText::IsBlankAt(int position) const {
  return std::string_view(" \t\r\n").find(Text()[position]) != std::string_view::npos;
}

int EditText::Before(int position) const {
  // With "ab" and CR LF, 4 goes to 2, not 3.
  return std::max(position - (IsInsideLineEnd(position - 1) ? 2 : 1), 0);
}

int EditText::After(int position) const {
  return std::min(position + (IsInsideLineEnd(position + 1) ? 2 : 1), Length());
}

// Skips blanks, then the word before them: in "one two", 4 gives 0.
int EditText::WordBefore(int position) const {
  while (position > 0 && IsBlankAt(position - 1)) --position;
  while (position > 0 && !IsBlankAt(position - 1)) --position;
  return position;
}

// Stops at the next word, past the blanks: 0 gives 4.
int EditText::WordAfter(int position) const {
  while (position < Length() && !IsBlankAt(position)) ++position;
  while (position < Length() && IsBlankAt(position)) ++position;
  return position;
}

}  // namespace zem::user
