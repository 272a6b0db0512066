#include "ide/editing/search.h"

#include "ide/editing/marks.h"
#include "ide/screen/visible_lines.h"
#include "platform/user/desktop.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

constexpr size_t kShortestWord = 2;
constexpr size_t kLongestWord = 60;

/// In ANSI the two cases differ in one bit, for the accented letters too.
std::string WithoutCase(std::string text) {
  // Lower codes must stay as they are: the digit '1', 0x31, has the case bit set as well. From
  // here on, 'a' 0x61 becomes 0x41.
  constexpr uint8_t kFirstWithCaseBit = 0x60;
  constexpr uint8_t kCaseBit = 0x20;
  for (char& character : text) {
    if (static_cast<uint8_t>(character) >= kFirstWithCaseBit) character &= ~kCaseBit;
  }
  return text;
}

}  // namespace

void Search::FindWordAtCursor() {
  const std::string_view word = editor_.Line().WordAtCursor();
  if (word.size() < kShortestWord) return;
  terms_.find = word.substr(0, kLongestWord);
  if (!FindForward()) FindBackward();
}

bool Search::ReplaceNext() {
  if (!FindForward()) return false;
  editor_.Line().ReplaceAtCursor(terms_.find.size(), terms_.replacement);
  return true;
}

void Search::ReplaceAll() {
  // Each search commits the replacement before it, and so does the one that finds nothing.
  while (ReplaceNext()) continue;
}

bool Search::Find(Direction direction) {
  editor_.CommitLine();
  int line = gCurrentLine;
  std::optional<size_t> column = FindInLine(line, editor_.Line().Column() + 1);
  while (!column && line != (direction == Direction::Forward ? LineCount() : 0)) {
    line = direction == Direction::Forward ? LineBelow(line) : LineAbove(line);
    column = FindInLine(line, 0);
  }
  if (!column) {
    MessageBeep(0);
    return false;
  }
  // Set before GotoLine changes gCurrentLine, so the mark holds the line that the search came
  // from.
  SetBookmarkToCurrentLine(kSearchStartMark);
  editor_.GotoLine(line);
  editor_.Line().SetColumn(*column);
  return true;
}

std::optional<size_t> Search::FindInLine(int line, size_t from) const {
  // An empty term would otherwise match right where the search begins.
  if (terms_.find.empty()) return std::nullopt;
  const std::string text = ShownLine(line).substr(0, EditLine::kCapacity);
  const size_t column = terms_.ignoreCase ? WithoutCase(text).find(WithoutCase(terms_.find), from)
                                          : text.find(terms_.find, from);
  return column == std::string::npos ? std::nullopt : std::optional(column);
}

}  // namespace zem::ide
