#pragma once

// The text of an edit control, with its selection and its one step of undo. Lines end in CR LF.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace zem::user {

class EditText {
 public:
  static constexpr int kLongestText = 32767;

  const std::string& Text() const { return state_.text; }
  int Length() const { return static_cast<int>(state_.text.size()); }

  /// The selection lies between the anchor and the caret.
  int Anchor() const { return state_.anchor; }
  int Caret() const { return state_.caret; }
  int SelectionStart() const { return std::min(Anchor(), Caret()); }
  int SelectionEnd() const { return std::max(Anchor(), Caret()); }
  bool HasSelection() const { return Anchor() != Caret(); }
  std::string SelectedText() const;

  /// Starts afresh: unmodified, and with nothing to undo.
  void Reset(std::string_view text);
  void Select(int anchor, int caret);

  /// Changes that follow each other without a move of the caret are undone together.
  void ReplaceSelection(std::string_view text);
  void Erase(int from, int to);

  bool CanUndo() const { return undo_.has_value(); }
  void ForgetUndo() { undo_.reset(); }

  /// Undoing twice does the change again.
  bool Undo();

  bool IsModified() const { return isModified_; }
  void SetModified(bool modified) { isModified_ = modified; }

  // The caret never stops between a CR and its LF.
  int Before(int position) const;
  int After(int position) const;
  int WordBefore(int position) const;
  int WordAfter(int position) const;

 private:
  struct State {
    std::string text;
    int anchor = 0;
    int caret = 0;
  };

  void Replace(int from, int to, std::string_view text);
  bool IsInsideLineEnd(int position) const;
  bool IsBlankAt(int position) const;

  State state_;
  std::optional<State> undo_;
  bool continuesChange_ = false;
  bool isModified_ = false;
};

}  // namespace zem::user
