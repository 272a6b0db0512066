#include "program/listing_loader.h"

#include <algorithm>
#include <utility>

#include "compiler/tokenize_line.h"
#include "platform/base/scoped_value.h"
#include "platform/base/text_scanning.h"
#include "platform/dos/files.h"
#include "platform/keyboard/code_page.h"
#include "program/preparation.h"
#include "program/program_name.h"
#include "program/program_store.h"

namespace zem {
namespace {

constexpr char kEndOfText = 0x1A;
constexpr size_t kTabWidth = 8;

constexpr std::string_view kRejectionMark = "'=>>";

/// What a comment line holds behind the mark. A line too long to be stored is cut into pieces of
/// this length, so that each piece is one line, whether it compiles or not.
constexpr size_t kPieceLength = kMaxTextLength - kRejectionMark.size();

/// A cut moves back over blanks, which then begin the next piece, but not over more than these.
constexpr size_t kLongestBlankRunAtCut = kPieceLength / 2;

std::string_view TakeLine(std::string_view& text) {
  std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line.substr(0, line.find('\0'));
}

std::string ExpandTabs(std::string_view line) {
  std::string expanded;
  for (const char character : line) {
    if (character == '\t') {
      expanded.append(kTabWidth - expanded.size() % kTabWidth, ' ');
    } else {
      expanded += character;
    }
  }
  return std::string(WithoutTrailingBlanks(expanded));
}

void FollowDirective(std::string_view line) {
  if (line.starts_with("!+")) gCompilerSwitches.optimizerOff = true;
  if (line.starts_with("!-")) gCompilerSwitches.optimizerOff = false;
  if (line.starts_with("!*")) gLineTokens = false;
  if (line.starts_with("!/")) gLineTokens = true;
}

/// The text fits behind the mark.
CompiledLine CommentFor(std::string_view rejected) {
  CompiledLine comment;
  comment.text = kRejectionMark;
  comment.text += WithoutTrailingBlanks(rejected);
  return comment;
}

TokenizeResult CompileWithoutAsking(std::string_view text) {
  const ScopedValue noQuestions(gCompilerSwitches.newCheck, false);
  return TokenizeLine(text);
}

void InsertAtCurrentLine(const CompiledLine& line) {
  InsertLine(gCurrentLine, line);
  ++gCurrentLine;
}

/// The lines that a text has become.
struct StoredText {
  int lines = 0;
  bool hasComment = false;  ///< a piece did not compile
};

void Store(const CompiledLine& line, bool dropEmpty, StoredText& stored) {
  if (!dropEmpty || !line.code.empty() || !line.text.empty()) {
    InsertAtCurrentLine(line);
    ++stored.lines;
  } else if (gCurrentLine < LineCount()) {
    // In the middle of a program the line's slot stays, behind the lines that are merged.
    OpenLineSlot(gCurrentLine);
  }
}

void StoreComment(std::string_view text, StoredText& stored) {
  InsertAtCurrentLine(CommentFor(text));
  ++stored.lines;
  stored.hasComment = true;
}

/// Where the first piece of a text too long for one line ends. Not on a blank, which would be
/// lost at the end of a line; in a comment that goes on in the next piece, it is kept.
size_t CutPosition(std::string_view text) {
  size_t cut = kPieceLength;
  while (cut > kPieceLength - kLongestBlankRunAtCut && text[cut - 1] == ' ') --cut;
  return text[cut - 1] == ' ' ? kPieceLength : cut;
}

/// Whether a stored line could hold the text at all, blanks in front not counted.
bool MayFitOneLine(std::string_view text) {
  const size_t indentation = std::min(text.find_first_not_of(' '), text.size());
  return text.size() - indentation <= kMaxSourceLength;
}

/// Stores the text in front of gCurrentLine: as one line if a stored line can hold it, and
/// otherwise cut into pieces, each read as a line of its own. A piece that does not compile is kept
/// as a comment line, and so is all that follows it. Where a cut falls within a comment, the next
/// piece goes on as a comment. So no part of a comment or of a refused line can ever run.
StoredText StoreText(std::string_view text, bool dropEmpty) {
  StoredText stored;
  std::string buffer(WithoutTrailingBlanks(text));
  for (size_t start = 0;;) {
    const std::string_view rest = std::string_view(buffer).substr(start);
    if (!stored.hasComment && MayFitOneLine(rest)) {
      if (const TokenizeResult whole = CompileWithoutAsking(rest); whole.line) {
        Store(*whole.line, dropEmpty, stored);
        return stored;
      }
    }
    if (rest.size() <= kPieceLength) {
      StoreComment(rest, stored);
      return stored;
    }
    const size_t cut = CutPosition(rest);
    const std::string_view piece = rest.substr(0, cut);
    const TokenizeResult first = stored.hasComment ? TokenizeResult{} : CompileWithoutAsking(piece);
    if (first.line) {
      Store(*first.line, dropEmpty, stored);
    } else {
      StoreComment(piece, stored);
    }
    start += cut;
    if (first.endsInComment && gCompilerSwitches.skipComments) return stored;
    // The piece is stored, so its last character can make room for the apostrophe.
    if (first.endsInComment) buffer[--start] = '\'';
  }
}

}  // namespace

std::vector<RejectedLine> LoadListingText(std::string_view text,
                                          const ListingLoadOptions& options) {
  const ScopedValue stripping(gCompilerSwitches.skipComments, options.stripComments);
  gCurrentLine = std::clamp(gCurrentLine, 0, LineCount());
  std::vector<RejectedLine> rejected;
  for (int textLine = 1; !text.empty() && text.front() != kEndOfText; ++textLine) {
    std::string line = ExpandTabs(TakeLine(text));
    if (options.oem) line = OemToAnsi(line);
    if (line.starts_with('!')) {
      FollowDirective(line);
      continue;
    }
    const int number = gCurrentLine;
    const StoredText stored = StoreText(line, gDropEmptyLines);
    if (options.sourceLines != nullptr) {
      options.sourceLines->insert(options.sourceLines->end(), stored.lines, textLine);
    }
    if (stored.hasComment) rejected.push_back({textLine, number, std::move(line)});
  }
  SizeVariableStore();
  return rejected;
}

bool MergeListingFile(bool oem) {
  SetExtension(gProgramName, kListingExtension);
  const DosResult<std::string> text = ReadWholeFile(gProgramName);
  if (!text) return false;
  gProgramModified = true;
  gAutoSaveDirty = true;
  LoadListingText(*text, {oem, gMergeStripComments});
  return true;
}

int InsertText(std::string_view text) {
  return StoreText(text, false).lines;
}

}  // namespace zem
