/*
 * Cuts a text into lines and each line into words, numbers and quoted texts by moving the fronts
 * of two views: the text still to come and the rest of the current line. Both point into the
 * caller's text, which must outlive the scanner and the words it returns. Callers move to a line,
 * use up all of it and then move on.
 */
#include "platform/user/resources/line_scanner.h"

#include <charconv>

#include "platform/user/resources/resources.h"

namespace zem::user {
namespace {

constexpr std::string_view kBlanks = " \t\r";

/// Removes that many characters, or all, from the front of the text, and returns them.
std::string_view TakeFront(std::string_view& text, size_t count) {
  const std::string_view front = text.substr(0, count);
  text.remove_prefix(front.size());
  return front;
}

}  // namespace

// Words left over on the current line are an error, so no reader can silently skip what it did not
// understand. Blank lines and comment lines are passed over but still counted, which keeps the
// line numbers in messages right.
bool LineScanner::NextLine() {
  if (!AtLineEnd()) Fail("unexpected " + std::string(line_));
  while (!rest_.empty()) {
    line_ = TakeFront(rest_, rest_.find('\n'));
    TakeFront(rest_, 1);
    ++lineNumber_;
    if (!AtLineEnd()) return true;
  }
  return false;
}

bool LineScanner::NextLineOfBlock() {
  if (!NextLine()) Fail("end is missing");
  return !Accept("end");
}

// Also drops the blanks at the front, and the other methods rely on that to find a word or quote
// there. A comment is recognised only where a word could start: a//b is one word.
bool LineScanner::AtLineEnd() {
  TakeFront(line_, line_.find_first_not_of(kBlanks));
  return line_.empty() || line_.starts_with("//");
}

bool LineScanner::AtText() {
  return !AtLineEnd() && line_.front() == '"';
}

bool LineScanner::Accept(std::string_view word) {
  if (AtLineEnd() || line_.substr(0, line_.find_first_of(kBlanks)) != word) return false;
  Word();
  return true;
}

std::string_view LineScanner::Word() {
  if (AtLineEnd()) Fail("the line ends too early");
  return TakeFront(line_, line_.find_first_of(kBlanks));
}

int16_t LineScanner::Number() {
  const std::string_view word = Word();
  int number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  // The range covers signed and unsigned 16-bit values alike: 65535 is accepted and returned as
  // -1, which a uint16_t field turns back into 65535.
  if (error != std::errc() || end != word.data() + word.size() || number < INT16_MIN ||
      number > UINT16_MAX) {
    Fail(std::string(word) + " is no number");
  }
  return static_cast<int16_t>(number);
}

std::string LineScanner::Text() {
  if (!AtText()) Fail("a text in quotes is missing");
  std::string text;
  for (size_t i = 1; i < line_.size(); ++i) {
    if (line_[i] == '"') {
      TakeFront(line_, i + 1);
      return Utf8ToAnsi(text);
    }
    const bool isEscape = line_[i] == '\\' && i + 1 < line_.size();
    // An escaped quote is consumed here, so it does not end the text.
    text += isEscape ? Unescape(line_[++i]) : line_[i];
  }
  Fail("the closing quote is missing");
}

char LineScanner::Unescape(char character) const {
  constexpr std::string_view kWritten = "tnb\"\\";
  constexpr std::string_view kMeant = "\t\n\b\"\\";
  const size_t index = kWritten.find(character);
  if (index == std::string_view::npos) Fail(std::string("unknown escape \\") + character);
  return kMeant[index];
}

void LineScanner::Fail(std::string_view what) const {
  throw ResourceTextError(std::string(fileName_) + ':' + std::to_string(lineNumber_) + ": " +
                          std::string(what));
}

}  // namespace zem::user
