#pragma once

// String expressions: terms joined by "+". A comparison of strings is a numeric operand.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileStringExpression(LineCompiler& line);

/// Consumes nothing unless a string expression follows that is not the left side of a comparison.
bool TryStringExpression(LineCompiler& line);

/// Consumes nothing unless a string expression follows that begins like a numeric function: with
/// FN, @, MIN or MAX.
bool TryStringExpressionLikeFunction(LineCompiler& line);

/// The rest of the line as a literal whose opening quote was left out.
void CompileUnquotedText(LineCompiler& line);

/// The same for the next word only.
void CompileUnquotedWord(LineCompiler& line);

}  // namespace zem::compiler
