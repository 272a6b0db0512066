#pragma once

// The tokens of variables, array elements and record fields, and the places where they are named.

#include "compiler/name_scanner.h"

namespace zem::compiler {

/// An array token's form for one index, and its form that carries the number of indices.
struct IndexedTokens {
  TokenId one;
  TokenId many;
};

struct ScalarTokens {
  TokenId push, store, address, swap, swapReferences, local, parameter, varParameter;
};

struct ArrayTokens {
  IndexedTokens read, write, reference, dim;
  TokenId whole, erase;
};

const ScalarTokens& ScalarTokensOf(NameClass type);
const ArrayTokens& ArrayTokensOf(NameClass type);

/// The token, the scalar's name, and room for its frame offset.
void EmitScalar(LineCompiler& line, TokenId token, NameWord name);
void EmitIndexed(LineCompiler& line, IndexedTokens tokens, NameWord name, int indexCount);
void EmitWholeArray(LineCompiler& line, const Variable& array);

/// One to six indices and ")". Gives their number.
int CompileSubscripts(LineCompiler& line);

/// What stands for a scanned scalar or element itself: its address, or a string's descriptor.
void CompileReference(LineCompiler& line, const Variable& variable);

/// name(), of one of the classes. Expect raises a syntax error if there is none.
Variable TryWholeArray(LineCompiler& line, ClassSet classes);
void ExpectWholeArray(LineCompiler& line, ClassSet classes);

/// An expression, converted for a variable of the type.
void CompileValueOfClass(LineCompiler& line, NameClass type);

/// A string variable or element that a statement writes to.
bool TryStringTarget(LineCompiler& line);

/// A numeric variable or element that takes the integer on top of the stack.
void CompileResultTarget(LineCompiler& line);

/// That many of them, each after a comma.
void CompileResultTargets(LineCompiler& line, int count);

/// The field of a record: name, name# or name$.
struct Field {
  NameWord name = 0;
  NameClass type = Float;  ///< Long, Float or String
  TokenId read, write, readAtAddress, writeAtAddress;

  explicit operator bool() const { return name != 0; }
};

Field ScanField(LineCompiler& line);

}  // namespace zem::compiler
