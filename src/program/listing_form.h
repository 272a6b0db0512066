#pragma once

// Beside its code every line keeps its text, packed, and is shown from that.
//
//   0x00          the end of the line, where its length is odd
//   0x01 - 0x1F   that many blanks
//   0x20 - 0xDE   the character itself
//   0xDF          the next byte is a character, whatever its value
//   0xE0 + class  a name: the next two bytes are its operand, and its spelling is the name table's

#include <array>
#include <string>
#include <string_view>

#include "common/name_class.h"

namespace zem {

struct CompiledLine;

/// The characters that the editor's line holds.
inline constexpr size_t kMaxListedLength = 240;

/// The line's text in the packed form, not padded.
std::string EncodeListingForm(const CompiledLine& line);

/// The text again, with the names as they are spelt now and the suffixes that the DEF settings do
/// not imply.
std::string DecodeListingForm(std::string_view form);

/// How many names each class has in a program that is not loaded yet.
struct NameCounts {
  std::array<uint16_t, kNameClassCount> ofClass = {};

  bool Has(NameClass nameClass, uint16_t operand) const {
    return operand % ElementBytes(nameClass) == 0 &&
           operand >> ElementShift(nameClass) < ofClass[IndexOf(nameClass)];
  }
};

/// True if the form is complete and all its names exist.
bool IsValidListingForm(std::string_view form, const NameCounts& names);

/// A line of the program, at most kMaxListedLength long: a long line gives up indentation rather
/// than its end. Empty past the last line and in a run-only program.
std::string ListLine(int number);

/// The line as the editor and listings show it: ListLine, with "> " before a folded header. It is
/// not cut, so a line whose names have gained many suffixes can exceed kMaxListedLength.
std::string ShownLine(int number);

}  // namespace zem
