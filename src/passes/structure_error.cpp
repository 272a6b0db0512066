/*
 * Turns a StructureError into its German message by using the error's number as an index into a
 * fixed table.
 */
#include "passes/structure_error.h"

namespace zem {

std::string_view StructureErrorText(StructureError error) {
  // The position is the error's number, so unused numbers such as 7 and 16 must keep their
  // entries.
  static constexpr std::string_view kTexts[] = {
      "",
      "IF - ENDIF",
      "IF - ENDIF",
      "SELECT/CASE fehlt",
      "ENDSELECT fehlt",
      "FOR - NEXT",
      "FOR - NEXT",
      "DO - LOOP",
      "DO - LOOP",
      "WHILE fehlt",
      "WEND fehlt",
      "REPEAT fehlt",
      "UNTIL fehlt",
      "EXIT ohne Schleife",
      "NEXT falsch",
      "PROCEDURE - RETURN",
      "X",
      "Redefinition",
      "allgemeiner Fehler",
      "FUNCTION - RETURN",
      "FUNCTION - ENDFUNC",
      "PROCEDURE fehlt",
  };
  return kTexts[static_cast<size_t>(error)];
}

}  // namespace zem
