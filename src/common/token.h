#pragma once

// Tokens, and what is known about each. All of it comes from tokens.def and api_functions.def.

#include <cstdint>
#include <span>
#include <string_view>

#include "common/name_class.h"

namespace zem {

/// The numbers are a part of the file format. The system functions have numbers but no names here.
enum TokenId : uint16_t {
#define ZEM_TOKEN(number, name, ...) name = number,
#include "common/tokens.def"
#undef ZEM_TOKEN
};

inline constexpr int kTokenCount = 1765;

// Operand counts that are not a number of words.
inline constexpr int8_t kCountedText = -1;  ///< a length, then the text, padded to whole words
inline constexpr int8_t kLinkAndText = -2;  ///< two words, then a counted text

// Stack effects that depend on the operands; n is the second operand word.
inline constexpr int8_t kIndicesAndValue = 97;  ///< n + 1
inline constexpr int8_t kIndicesToValue = 98;   ///< n - 1
inline constexpr int8_t kIndices = 99;          ///< n
inline constexpr int8_t kCallArguments = 70;    ///< whatever the call was given
inline constexpr int8_t kDllArguments = 31;     ///< n - 1

/// An operand word that holds a name. The word after a scalar's name is its frame offset.
struct NameOperand {
  uint8_t index;
  NameClass nameClass;
};

/// A token's name operands, in the order in which they are resolved.
struct OperandClass {
  uint8_t count = 0;
  NameOperand names[2] = {};

  constexpr const NameOperand* begin() const { return names; }
  constexpr const NameOperand* end() const { return names + count; }
};

struct TokenInfo {
  std::string_view name;
  int8_t operandCount = 0;
  int8_t stackEffect = 0;  ///< slots taken minus slots left
  OperandClass operandClass;
  TokenId globalTwin = TK_END;  ///< both are TK_END unless the token has a global and a local form
  TokenId localTwin = TK_END;
};

const TokenInfo& InfoOf(TokenId token);

/// False for a number beyond the table and for the few inside it that stand for nothing.
bool IsToken(uint16_t number);

/// In any of their forms, local ones included.
bool IsForToken(TokenId token);
bool IsNextToken(TokenId token);

/// Of a scalar parameter, with or without VAR.
constexpr bool IsParameterToken(TokenId token) {
  return token >= TK_PARAM_FLOAT && token <= TK_PARAM_VAR_STR;
}

/// The token that a word of linked code stands for. A linked word is the token's number until the
/// run loop puts a fused run in its place. Gives a number that is no token if the word is neither.
TokenId TokenOfWord(uint16_t word);

/// The length of the token that the code begins with, operands included, in words; linked or not.
/// 0 if the first word is no token or the code ends too early.
size_t TokenLength(std::span<const uint16_t> code);

}  // namespace zem
