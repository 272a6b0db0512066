#pragma once

// The line compiler as the rest of the system sees it.

#include <cstddef>
#include <optional>
#include <string_view>

#include "compiler/compiled_line.h"

namespace zem {

/// A line that outgrows one of these is a syntax error.
inline constexpr size_t kMaxSourceLength = 240;  ///< not counting blanks at either end
inline constexpr size_t kMaxTextLength = 219;
inline constexpr size_t kMaxCodeWords = 400;  ///< the closing TK_END included

/// Asks the user whether a name that the program has not used before is meant.
class NewNameQuestion {
 public:
  virtual ~NewNameQuestion() = default;

  /// The text is ready for a Yes/No box: "Neue Variable\nabc#".
  virtual bool Confirm(std::string_view text) = 0;
};

struct CompilerSwitches {
  bool optimizerOff = false;  ///< the listing directives !+ and !-
  bool skipComments = false;  ///< comments stay out of the text
  bool lowerNames = false;    ///< the setting LowerNames
  bool newCheck = false;      ///< the setting NewCheck

  /// Without one, every new name is taken.
  NewNameQuestion* newNameQuestion = nullptr;
};

/// Assign {} to reset them.
extern CompilerSwitches gCompilerSwitches;

struct TokenizeResult {
  std::optional<CompiledLine> line;  ///< nothing after a syntax error
  size_t errorColumn = 0;            ///< the farthest place in the source that any reading reached
  bool endsInComment = false;        ///< a comment runs to the line's end, unclosed if it is /*
};

/// Compiles one line, which ends at the first zero byte if it has one. New names enter the name
/// tables, and DEFINT and its like change gDefTypes. Throws RunError if a name table is full.
TokenizeResult TokenizeLine(std::string_view source);

}  // namespace zem
