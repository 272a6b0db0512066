#pragma once

#include "ide/editing/search.h"
#include "platform/user/messages.h"

namespace zem::ide {

/// The modeless dialog for find and for replace. It edits the terms, and its buttons send the
/// editor's window a command.
class FindDialog {
 public:
  enum class Kind { Find, Replace };

  FindDialog(WindowHandle editorWindow, SearchTerms& terms)
      : editorWindow_(editorWindow), terms_(terms) {}

  /// Takes the place of one that is open.
  void Open(Kind kind);

  /// True if the message was the dialog's, and has been dealt with.
  bool Takes(const Message& message) const;

 private:
  uint32_t Procedure(WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t lParam);
  void FillIn(WindowHandle dialog) const;
  void OnCommand(int id, int notification);
  void Close();

  WindowHandle editorWindow_;
  SearchTerms& terms_;
  WindowHandle dialog_;
};

}  // namespace zem::ide
