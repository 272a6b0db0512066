/*
 * Scans one source line and builds two results beside it: a tidied copy of the text and the code
 * words. The Accept routines take what they find, and some insert or correct what is missing,
 * while the Expect routines raise an error. A Mark records all three positions, so that a caller
 * can try one reading, restore and try another. After an error the position stays at the end of
 * the source and Restore has no effect until Recover clears the state.
 */
#include "compiler/line_compiler.h"

#include <algorithm>
#include <bit>

namespace zem::compiler {

LineCompiler::LineCompiler(std::string_view source, bool skipComments)
    : source_(source), skipComments_(skipComments) {
  text_.reserve(kMaxTextLength);
  code_.reserve(kMaxCodeWords);
}

LineCompiler::Mark LineCompiler::Here() const {
  // The last character is kept because DropBlank may remove it after the mark was taken and other
  // text may take its place.
  return {position_, text_.size(), code_.size(), text_.empty() ? '\0' : text_.back()};
}

void LineCompiler::Restore(const Mark& mark) {
  if (failed_) return;
  position_ = mark.source;
  if (position_ < source_.size()) endsInComment_ = false;
  // The text can be shorter than at the mark if a blank was dropped. It is then padded, and the
  // next line puts the right character back.
  text_.resize(mark.text, ' ');
  if (!text_.empty()) text_.back() = mark.lastWritten;
  code_.resize(mark.code);
}

void LineCompiler::SyntaxError() {
  if (failed_) return;
  failed_ = true;
  farthest_ = std::max(farthest_, position_);
  // At the end of the source further scans find nothing to take, so callers need not test for
  // failure after each step.
  position_ = source_.size();
}

void LineCompiler::Recover(const Mark& mark) {
  // Must come first, since Restore does nothing while the flag is set.
  failed_ = false;
  Restore(mark);
}

void LineCompiler::BeginStatement() {
  statementStart_ = Here();
  kind = LineKind::Ordinary;
  SetApostropheIsText(false);
}

void LineCompiler::SetApostropheIsText(bool isText) {
  apostropheIsText_ = isText;
  notAString_.reset();
}

void LineCompiler::Skip(size_t count) {
  // Keeps the position within the source, which the substr in Copy relies on.
  position_ = std::min(position_ + count, source_.size());
}

void LineCompiler::SkipBlanksSilently() {
  while (Peek() == ' ') Skip();
}

void LineCompiler::Copy(size_t count) {
  text_ += source_.substr(position_, count);
  Skip(count);
}

void LineCompiler::CopyRestAsComment() {
  if (!skipComments_ && !Rest().empty()) Write('\'');
  PassCommentToEnd();
}

void LineCompiler::CopyRestAsRemark() {
  CopyRest();
  endsInComment_ = true;
}

void LineCompiler::PassComment(size_t length) {
  if (skipComments_) {
    Skip(length);
  } else {
    Copy(length);
  }
}

void LineCompiler::PassCommentToEnd() {
  PassComment(Rest().size());
  endsInComment_ = true;
}

void LineCompiler::CopyBlanksAndComments() {
  for (;;) {
    for (; Peek() == ' ' || Peek() == '\t'; Skip()) Write(' ');
    const std::string_view rest = Rest();
    if (rest.starts_with("//") || (Peek() == '\'' && !apostropheIsText_)) {
      PassCommentToEnd();
      return;
    }
    // A mistyped opener, "*/", is put right.
    if (!rest.starts_with("/*") && !rest.starts_with("*/")) return;
    if (!skipComments_) Write("/*");
    Skip(2);
    // The opener's own asterisk counts towards the closer.
    const size_t closer = Rest().find("*/");
    if (Peek() != '/' && closer == rest.npos) return PassCommentToEnd();
    PassComment(Peek() == '/' ? 1 : closer + 2);
  }
}

char LineCompiler::Next() {
  SkipBlanks();
  return Peek();
}

bool LineCompiler::AcceptChar(char c) {
  // On false the blanks before the character stay passed; a caller that needs them back must
  // restore a mark.
  if (Next() != c) return false;
  Copy();
  return true;
}

void LineCompiler::ExpectChar(char c) {
  if (!AcceptChar(c)) SyntaxError();
}

void LineCompiler::ExpectAssignOp() {
  if (!AcceptAssignOp()) SyntaxError();
}

void LineCompiler::AcceptCharOrInsert(char c) {
  if (AcceptChar(c)) return;
  DropBlank();
  // DOUBLE{x becomes "DOUBLE{x }", whereas "=" and "," are added without a blank.
  if (c != '=' && c != ',' && !text_.ends_with(',') && !text_.ends_with(';')) Write(' ');
  Write(c);
}

void LineCompiler::AcceptCommaOrInsert() {
  if (AcceptComma()) return;
  // A semicolon counts as a mistyped comma: "a ; b" becomes "a, b".
  if (Peek() == ';') Skip();
  DropBlank();
  Write(',');
}

bool LineCompiler::AcceptFurtherArgument() {
  if (AtEnd()) return false;
  AcceptCommaOrInsert();
  return true;
}

bool LineCompiler::AcceptKeyword(std::string_view keyword) {
  if (AsciiUpper(Next()) != AsciiUpper(keyword[0])) return false;
  if (!StartsWithIgnoringCase(Rest(), keyword)) return false;
  Skip(keyword.size());
  // Writes the caller's spelling, so peek turns into PEEK. Whether the word ends here is not
  // checked.
  Write(keyword);
  return true;
}

void LineCompiler::AcceptKeywordOrInsert(std::string_view keyword) {
  if (AcceptKeyword(keyword)) return;
  Write(keyword);
  Write(' ');
}

bool LineCompiler::AcceptKeywordAndParen(std::string_view keyword) {
  const Mark start = Here();
  if (!AcceptKeyword(keyword)) return false;
  if (AcceptOpenParen()) return true;
  Restore(start);
  return false;
}

void LineCompiler::AcceptSpacedKeyword(std::string_view keyword) {
  SkipBlanks();
  if (!StartsWithIgnoringCase(Rest(), keyword)) return AcceptKeywordOrInsert(keyword);
  if (!text_.ends_with(' ')) Write(' ');
  AcceptKeyword(keyword);
  SeparateKeyword();
}

bool LineCompiler::AcceptKeywordTail(std::string_view tail) {
  if (AsciiUpper(Next()) != tail[0]) return false;
  // Takes as much of the tail as is there and then writes all of it, so an abbreviation is
  // completed. The tail must be given in capitals.
  for (size_t i = 0; i < tail.size() && PeekUpper() == tail[i]; ++i) Skip();
  Write(tail);
  SeparateKeyword();
  return true;
}

bool LineCompiler::AcceptGluedTail(std::string_view tail) {
  return PeekUpper() == tail[0] && AcceptLooseTail(tail);
}

bool LineCompiler::AcceptGluedKeyword(std::string_view tail) {
  if (!StartsWithIgnoringCase(Rest(), tail)) return false;
  DropBlank();
  return AcceptKeyword(tail);
}

bool LineCompiler::AcceptLooseTail(std::string_view tail) {
  const Mark start = Here();
  DropBlank();
  if (AcceptKeywordTail(tail)) return true;
  Restore(start);
  return false;
}

void LineCompiler::SeparateKeyword() {
  if (Peek() != ' ' && Peek() != '\0') Write(' ');
}

void LineCompiler::DropBlank() {
  if (text_.ends_with(' ')) text_.pop_back();
}

void LineCompiler::RewriteStatement(std::string_view prefix, const Mark& end) {
  // Keeps the text up to the end mark only; source position and code are not touched.
  text_.resize(end.text);
  text_.insert(statementStart_.text, prefix);
  nameOffsetBias_ += prefix.size();
}

void LineCompiler::EmitLongLiteral(int32_t value) {
  Emit(TK_LIT_LONG);
  EmitDword(static_cast<uint32_t>(value));
}

void LineCompiler::EmitDouble(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  // Four 16-bit words, lowest first: 1.0 gives 0, 0, 0, 0x3FF0.
  Emit(bits, bits >> 16, bits >> 32, bits >> 48);
}

void LineCompiler::EmitCountedText(std::string_view text) {
  Emit(text.size());
  // Two characters share a word, the first in the low byte, and an odd last one is padded with
  // zero: "ABC" gives 3, 0x4241, 0x0043.
  for (size_t i = 0; i < text.size(); i += 2) {
    const uint8_t low = text[i];
    const uint8_t high = i + 1 < text.size() ? text[i + 1] : 0;
    Emit(low | high << 8);
  }
}

}  // namespace zem::compiler
