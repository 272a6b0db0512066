/*
 * Joins a text model and its layout into one window control. text_ holds the characters, the
 * selection and the undo step; view_ holds the lines and the scroll place. The view must be laid
 * out again after a change to the text or to anything that Format() reads, or its lines no longer
 * match.
 */
#pragma once

// The edit control. edit.cpp changes and shows its text, edit_input.cpp answers the keyboard and
// the mouse, and edit_messages.cpp the EM_ messages.

#include "platform/user/controls/control.h"
#include "platform/user/controls/edit_text.h"
#include "platform/user/controls/edit_view.h"

namespace zem::user {

class Edit : public Control {
  int32_t Handle(const Message& message) override;
  void Paint(DcHandle dc) override;
  void OnFontChanged() override;

  bool IsMultiline() const { return HasStyle(ES_MULTILINE); }
  // A scroll bar counts as much as the style, and either one turns off wrapping.
  bool ScrollsSideways() const { return HasStyle(ES_AUTOHSCROLL) || hasHorizontalBar_; }
  bool ScrollsDown() const { return HasStyle(ES_AUTOVSCROLL) || hasVerticalBar_; }

  void OnCreate(const CreateStruct& creation);
  void OnFocus(bool hasFocus);
  EditFormat Format() const;
  Rect UsualArea() const;
  std::string Converted(std::string_view text) const;
  std::string TextWithSoftBreaks() const;
  bool WouldFit(std::string_view inserted) const;

  // Each of these shows and reports what it does.
  void SetText(std::string_view text);
  void Insert(std::string_view text);
  void Erase(int from, int to);
  bool Undo();
  void Copy() const;
  void Paste();
  void Select(int anchor, int caret);
  void ScrollTo(int topLine, int scrollX);

  void LayOut();
  void ShowChangedText();
  void ShowView();

  // An empty result means that the message is not settled and goes on to the next handler.
  std::optional<int32_t> HandleInput(const Message& message);
  int DialogCode(int key) const;
  void OnCharacter(char character);
  void OnKey(int key);
  // Not const, because the page keys also scroll the view.
  std::optional<int> CaretAfterKey(int key);
  void OnDeleteKey();
  void OnButtonDown(const Message& message);
  void OnDrag(Point point);
  void SelectWordAt(int position);
  void OnScroll(const Message& message);

  std::optional<int32_t> HandleEditMessage(const Message& message);
  int LineStart(int line) const;
  int LineLength(int position) const;
  int CopyLine(int line, FarAddress buffer) const;
  uint16_t TextInLocalMemory();
  void AdoptLocalMemory(uint16_t memory);

  EditText text_;
  EditView view_;
  // Insert keeps to this; SetText does not look at it.
  int limit_ = EditText::kLongestText;
  // 0 shows the text as it is.
  char passwordCharacter_ = 0;
  std::optional<Rect> ownArea_;  ///< From EM_SETRECT.
  FarAddress wordBreakProcedure_ = 0;
  // The block for EM_GETHANDLE, kept for reuse and freed with the window.
  uint16_t localMemory_ = 0;
  // Changes what WM_GETTEXT and WM_GETTEXTLENGTH report, not the text itself.
  bool marksSoftBreaks_ = false;
  bool hasHorizontalBar_ = false;
  bool hasVerticalBar_ = false;
  // Follows the focus, and also decides whether the selection shows.
  bool hasCaret_ = false;
};

}  // namespace zem::user
