#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zem::user {

/// Goes through a resource text line by line and word by word. Whatever is asked for and is not
/// there throws ResourceTextError.
class LineScanner {
 public:
  LineScanner(std::string_view fileName, std::string_view text)
      : fileName_(fileName), rest_(text) {}

  /// Moves to the next line that is not empty. The current one must be used up.
  bool NextLine();

  /// The same inside a resource: false at its `end`.
  bool NextLineOfBlock();

  bool AtLineEnd();
  bool AtText();
  bool Accept(std::string_view word);

  std::string_view Word();
  int16_t Number();
  std::string Text();

  [[noreturn]] void Fail(std::string_view what) const;

 private:
  char Unescape(char character) const;

  std::string_view fileName_;
  std::string_view rest_;
  std::string_view line_;
  int lineNumber_ = 0;
};

}  // namespace zem::user
