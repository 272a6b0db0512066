#pragma once

#include <string>

#include "ide/editor.h"

namespace zem::ide {

struct SearchTerms {
  static constexpr size_t kMaxLength = 64;

  std::string find;
  std::string replacement;
  bool ignoreCase = false;
};

/// Find and replace, in the lines as the editor shows them. A search begins one character behind
/// the cursor, and beeps if it finds nothing.
class Search {
 public:
  explicit Search(Editor& editor) : editor_(editor) {}

  SearchTerms& Terms() { return terms_; }

  bool FindForward() { return Find(Direction::Forward); }
  /// The rest of the current line still comes first.
  bool FindBackward() { return Find(Direction::Backward); }
  void FindWordAtCursor();

  bool ReplaceNext();
  /// Stops with a SyntaxError at a line that the replacement spoils.
  void ReplaceAll();

 private:
  enum class Direction { Forward, Backward };

  bool Find(Direction direction);
  std::optional<size_t> FindInLine(int line, size_t from) const;

  Editor& editor_;
  SearchTerms terms_;
};

}  // namespace zem::ide
