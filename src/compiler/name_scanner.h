#pragma once

// Scanning names. Each routine copies the name as typed, or consumes nothing but leading blanks.

#include "compiler/line_compiler.h"

namespace zem::compiler {

using enum NameClass;

/// A name until it is resolved: its place in the text (low byte) and its length. 0 is no name.
using NameWord = uint16_t;

/// The length of the name that the text begins with; 0 if there is none.
size_t NameLength(std::string_view text);

/// Any of these after a name belongs to it, so that the name cannot pass for one without a suffix.
bool IsSuffix(char c);

/// A name of a class that is no scalar and no array, with the suffix that the class demands.
/// Procedure stands for any plain name. No "(" may follow.
NameWord ScanName(LineCompiler& line, NameClass nameClass);

/// name( and name$( respectively, whatever the name's default type. The "(" is consumed.
NameWord ScanNameAndParen(LineCompiler& line);
NameWord ScanStringNameAndParen(LineCompiler& line);

/// A set of the scalar and array classes.
using ClassSet = uint32_t;

template <typename... Classes>
constexpr ClassSet SetOf(Classes... classes) {
  return (... | (1u << IndexOf(classes)));
}

constexpr ClassSet ArraysOf(ClassSet scalars) {
  return scalars << kScalarClassCount;
}

inline constexpr ClassSet kIntegers = SetOf(Long, Word, Byte);
inline constexpr ClassSet kCounters = kIntegers | SetOf(Float);
inline constexpr ClassSet kNumerics = kCounters | SetOf(Bool);
inline constexpr ClassSet kScalars = kNumerics | SetOf(String);
inline constexpr ClassSet kArrays = ArraysOf(kScalars);

struct Variable {
  NameWord name = 0;
  NameClass type = Float;  ///< of the scalar, or of the array's elements
  bool isArray = false;

  explicit operator bool() const { return name != 0; }
};

/// A scalar, or an array with its "(", if it is of one of the classes.
Variable ScanVariable(LineCompiler& line, ClassSet classes);

}  // namespace zem::compiler
