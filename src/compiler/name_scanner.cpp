/*
 * Recognises names in two steps. LookAtName measures the name, its suffix and a "(" by peeking,
 * and the scan routines compare that with what they were asked for. Only on a match does TakeName
 * copy the characters into the text, so a failed trial leaves the name in place for the next one.
 */
#include "compiler/name_scanner.h"

#include "compiler/name_table.h"

namespace zem::compiler {
namespace {

constexpr char kNoSuffix = '\0';

// For the classes without a suffix of their own, ScanSpelling then insists that none of the suffix
// characters follows.
char SuffixOf(NameClass nameClass) {
  switch (nameClass) {
    case Type:
      return ':';
    case FloatField:
      return '#';
    case StringField:
    case StringFunction:
      return '$';
    case TypeVariable:
      return '.';
    default:
      return kNoSuffix;
  }
}

/// A name in the source with what stands behind it.
struct Spelling {
  size_t length = 0;
  char suffix = kNoSuffix;
  bool hasParen = false;
  size_t extent = 0;  ///< name, suffix, blanks and "("
};

// "ab% (" gives length 2, suffix "%", hasParen and extent 5. Blanks behind the name count in the
// extent even when no "(" follows.
Spelling LookAtName(LineCompiler& line) {
  line.SkipBlanks();
  Spelling spelling;
  size_t end = spelling.length = NameLength(line.Rest());
  if (end == 0) return spelling;
  if (IsSuffix(line.Peek(end))) spelling.suffix = line.Peek(end++);
  while (line.Peek(end) == ' ') ++end;
  spelling.hasParen = line.Peek(end) == '(';
  spelling.extent = end + spelling.hasParen;
  return spelling;
}

// The word must be formed before Copy, while the size of the text is still the column of the name.
// A name of 3 characters at column 10 gives 0x030A.
NameWord TakeName(LineCompiler& line, const Spelling& spelling) {
  // A text too long for the low byte is refused before any name is resolved.
  const auto word = static_cast<NameWord>(spelling.length << 8 | (line.Text().size() & 0xFF));
  line.Copy(spelling.extent);
  return word;
}

NameWord ScanSpelling(LineCompiler& line, char suffix, bool hasParen) {
  const Spelling spelling = LookAtName(line);
  if (spelling.length == 0 || spelling.suffix != suffix || spelling.hasParen != hasParen) return 0;
  return TakeName(line, spelling);
}

}  // namespace

bool IsSuffix(char c) {
  return std::string_view("#%!&|$?:.[").find(c) != std::string_view::npos;
}

size_t NameLength(std::string_view text) {
  // A digit cannot begin a name, but an underscore can.
  if (text.empty() || IsDigit(text[0])) return 0;
  size_t length = 0;
  for (const char c : text) {
    if (!IsAsciiLetter(c) && !IsDigit(c) && c != '_') break;
    ++length;
  }
  return length;
}

NameWord ScanName(LineCompiler& line, NameClass nameClass) {
  return ScanSpelling(line, SuffixOf(nameClass), false);
}

NameWord ScanNameAndParen(LineCompiler& line) {
  return ScanSpelling(line, kNoSuffix, true);
}

NameWord ScanStringNameAndParen(LineCompiler& line) {
  return ScanSpelling(line, '$', true);
}

Variable ScanVariable(LineCompiler& line, ClassSet classes) {
  const Spelling spelling = LookAtName(line);
  if (spelling.length == 0) return {};
  // LookAtName has passed the blanks, so Peek gives the initial of the name.
  NameClass type = DefaultClassOf(line.Peek());
  if (spelling.suffix != kNoSuffix) {
    const size_t index = kTypeSuffixes.find(spelling.suffix);
    // Suffixes such as "." or ":" mark no scalar type, so "p." is left to the scan for records.
    if (index == kTypeSuffixes.npos) return {};
    type = kNameClasses[index];
  }
  if (!(classes & SetOf(spelling.hasParen ? ArrayClassOf(type) : type))) return {};
  return {TakeName(line, spelling), type, spelling.hasParen};
}

}  // namespace zem::compiler
