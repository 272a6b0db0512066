#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/name_class.h"

namespace zem {

/// What a line does to the indentation. The numbers are a part of the file format.
enum class LineKind : int16_t {
  Placeholder = 0,  ///< the empty main program before a first header; never from the compiler
  Ordinary = 1,
  Opener = 2,
  Closer = 3,
  Middle = 4,  ///< ELSE, CASE and the like
};

/// One occurrence of a name in the normalised text.
struct NameRef {
  uint8_t column;
  uint8_t length;  ///< without the suffix
  NameClass nameClass;
  uint16_t value;  ///< the name's index, shifted by ElementShift
};

struct CompiledLine {
  /// Linked tokens, without a line-start token and without the closing TK_END: a comment has none.
  std::vector<uint16_t> code;

  /// Keywords in full and in upper case, missing separators inserted, no blanks at either end.
  std::string text;

  /// In the order of the tokens, which is not that of the text.
  std::vector<NameRef> names;

  LineKind kind = LineKind::Ordinary;
  bool callsProcedure = false;  ///< or a function
  bool isHeader = false;        ///< PROCEDURE or FUNCTION
};

}  // namespace zem
