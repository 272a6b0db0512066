#pragma once

// Letters, case, order and formatting of ANSI text.

#include <span>
#include <string>
#include <string_view>

#include "platform/base/far_memory.h"

namespace zem {

bool IsCharAlpha(char c);
bool IsCharAlphaNumeric(char c);
bool IsCharLower(char c);
bool IsCharUpper(char c);
bool IsTwoByteCharPrefix(char c);

char AnsiUpperChar(char c);
char AnsiLowerChar(char c);

// Convert a zero-terminated text in place and return its address; or, if the selector is 0, return
// the converted character. A text that does not end inside its block is left alone, and gives 0.
FarAddress AnsiUpper(FarAddress textOrCharacter);
FarAddress AnsiLower(FarAddress textOrCharacter);

// Return the length.
int AnsiUpperBuff(std::span<uint8_t> text);
int AnsiLowerBuff(std::span<uint8_t> text);

// Neither steps off the text.
FarAddress AnsiNext(FarAddress current);
FarAddress AnsiPrev(FarAddress start, FarAddress current);

// The order of a dictionary, as -1, 0 or 1: accents, and after them case, only break ties.
int lstrcmp(std::string_view a, std::string_view b);
int lstrcmpi(std::string_view a, std::string_view b);

/// Formats %[-][#][0][width][.precision][l] with d, i, u, x, X, c or s. The arguments lie one
/// behind the other: words, longs for l, and far addresses for s. Nothing if an argument, or a text
/// that one points to, does not lie inside its block.
std::optional<std::string> wvsprintf(std::string_view format, FarAddress arguments);

}  // namespace zem
