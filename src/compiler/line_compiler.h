#pragma once

// The state of one line while it is compiled, and the primitives that parse routines are made of.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/token.h"
#include "compiler/tokenize_line.h"
#include "platform/base/ansi_text.h"

namespace zem::compiler {

enum class ParseResult { Compiled, NotThisStatement };

/// Reads the source, and writes the normalised text and the code side by side.
///
/// Most assignments are first tried as a command ("b = 1" begins like BOX), so a syntax error is
/// common and must be cheap. It is therefore a state, not an exception: after SyntaxError the
/// source looks ended and Restore does nothing, so every routine runs out by itself and none has to
/// check. The one rule: a loop that waits for anything but the end must also stop when Failed().
class LineCompiler {
 public:
  struct Mark {
    size_t source = 0;
    size_t text = 0;
    size_t code = 0;
    char lastWritten = 0;  ///< an inserted separator may have replaced it since
  };

  /// The source has at most kMaxSourceLength characters.
  LineCompiler(std::string_view source, bool skipComments);

  // Trials

  Mark Here() const;
  void Restore(const Mark& mark);
  void SyntaxError();
  bool Failed() const { return failed_; }

  /// Restore that also takes back a syntax error.
  void Recover(const Mark& mark);

  /// The source ends within a comment, which a line after it could go on with.
  bool EndsInComment() const { return endsInComment_; }

  /// The farthest place at which a syntax error was raised.
  size_t Farthest() const { return farthest_; }

  // The statement

  void BeginStatement();
  const Mark& StatementStart() const { return statementStart_; }

  /// In the print statements an apostrophe is an item and starts no comment.
  void SetApostropheIsText(bool isText);

  /// Whether a string expression has been tried here in vain. Without this memory, trials within
  /// trials would take exponential time.
  bool IsKnownNotToBeString() const { return notAString_[position_]; }
  void NoteThatNoStringFollows() { notAString_[position_] = true; }

  LineKind kind = LineKind::Ordinary;
  bool callsProcedure = false;
  bool isHeader = false;
  bool inThenPart = false;  ///< the rest of a one-line IF

  // The source

  /// 0 beyond the end.
  char Peek(size_t ahead = 0) const {
    return position_ + ahead < source_.size() ? source_[position_ + ahead] : '\0';
  }
  char PeekUpper(size_t ahead = 0) const { return AsciiUpper(Peek(ahead)); }
  char Previous() const { return position_ > 0 ? source_[position_ - 1] : '\0'; }
  std::string_view Rest() const { return source_.substr(position_); }

  /// Advances without writing.
  void Skip(size_t count = 1);
  void SkipBlanksSilently();

  /// Advances, and writes what was passed into the text.
  void Copy(size_t count = 1);
  void CopyRest() { Copy(Rest().size()); }
  void CopyRestAsComment();
  void CopyRestAsRemark();  ///< the text of REM, which is not left out with the comments

  /// Copies blanks and comments. All of the following begin with it.
  void SkipBlanks() {
    const char c = Peek();
    if (c == ' ' || c == '\t' || c == '/' || c == '*' || c == '\'') CopyBlanksAndComments();
  }
  char Next();
  bool AtEnd() { return Next() == '\0'; }

  bool AcceptChar(char c);
  bool AcceptComma() { return AcceptChar(','); }
  bool AcceptOpenParen() { return AcceptChar('('); }

  /// Accepts the ")" that ends a list of any length, or gives up after a syntax error.
  bool AcceptListEnd() { return AcceptChar(')') || failed_; }

  void ExpectChar(char c);
  void ExpectOpenParen() { ExpectChar('('); }
  void ExpectCloseParen() { ExpectChar(')'); }

  void AcceptCharOrInsert(char c);

  /// A comma between arguments may be left out or written as ";".
  void AcceptCommaOrInsert();

  /// False at the end of the statement; otherwise AcceptCommaOrInsert.
  bool AcceptFurtherArgument();

  /// The whole keyword in either case, whatever follows it.
  bool AcceptKeyword(std::string_view keyword);
  void AcceptKeywordOrInsert(std::string_view keyword);

  /// keyword(, or nothing at all.
  bool AcceptKeywordAndParen(std::string_view keyword);

  /// AcceptKeywordOrInsert that also puts blanks around a keyword typed without them.
  void AcceptSpacedKeyword(std::string_view keyword);

  /// As much of the keyword as was typed, its first character at least. The text gets all of it.
  bool AcceptKeywordTail(std::string_view tail);

  /// A tail that makes a longer keyword of the one just read: the META of CLOSEMETA.
  bool AcceptGluedTail(std::string_view tail);

  /// The same without abbreviation, and for one character. Neither writes a blank behind it.
  bool AcceptGluedKeyword(std::string_view tail);
  bool AcceptGluedLetter(char letter) { return AcceptGluedKeyword({&letter, 1}); }

  /// AcceptGluedTail, where blanks may stand in between.
  bool AcceptLooseTail(std::string_view tail);

  /// ":=" or "=".
  bool AcceptAssignOp() { return AcceptKeyword(":=") || AcceptChar('='); }
  void ExpectAssignOp();

  // The text

  std::string_view Text() const { return text_; }
  void Write(char c) { text_ += c; }
  void Write(std::string_view text) { text_ += text; }

  /// Ends a keyword with a blank, unless the source supplies one or ends.
  void SeparateKeyword();

  /// Removes one blank at the end of the text.
  void DropBlank();

  /// Cuts the text back to `end`, and puts `prefix` before the statement, which moves its names.
  void RewriteStatement(std::string_view prefix, const Mark& end);
  size_t NameOffsetBias() const { return nameOffsetBias_; }

  // The code

  std::vector<uint16_t>& Code() { return code_; }

  /// A token and its operands, or several tokens.
  template <typename... Words>
  void Emit(Words... words) {
    (code_.push_back(static_cast<uint16_t>(words)), ...);
  }
  void EmitDword(uint32_t value) { Emit(value, value >> 16); }
  void EmitLongLiteral(int32_t value);
  void EmitDouble(double value);
  void EmitCountedText(std::string_view text);

  /// A structure token. The structure pass fills its jump word.
  void EmitJump(TokenId token) { Emit(token, 0); }

 private:
  void CopyBlanksAndComments();
  void PassComment(size_t length);
  void PassCommentToEnd();

  std::string_view source_;
  size_t position_ = 0;
  std::string text_;
  std::vector<uint16_t> code_;

  bool failed_ = false;
  size_t farthest_ = 0;
  Mark statementStart_;
  size_t nameOffsetBias_ = 0;
  bool skipComments_;
  bool apostropheIsText_ = false;
  bool endsInComment_ = false;
  std::bitset<kMaxSourceLength + 1> notAString_;
};

}  // namespace zem::compiler
