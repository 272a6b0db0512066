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

/// Indentation does not count, so that every line that we have written comes back whole.
constexpr size_t kMaxInputLength = 231;

constexpr std::string_view kRejectionMark = "'=>>";
constexpr size_t kMaxRejectedLength = 199;

std::string_view TakeLine(std::string_view& text) {
  std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line.substr(0, line.find('\0'));
}

std::string ExpandTabs(std::string_view line) {
  std::string expanded;
  size_t indentation = 0;
  for (const char character : line) {
    if (expanded.size() - indentation >= kMaxInputLength) break;
    const bool inIndentation = indentation == expanded.size();
    if (character == '\t') {
      expanded.append(kTabWidth - expanded.size() % kTabWidth, ' ');
    } else {
      expanded += character;
    }
    if (inIndentation && expanded.back() == ' ') indentation = expanded.size();
  }
  return std::string(WithoutTrailingBlanks(expanded));
}

void FollowDirective(std::string_view line) {
  if (line.starts_with("!+")) gCompilerSwitches.optimizerOff = true;
  if (line.starts_with("!-")) gCompilerSwitches.optimizerOff = false;
  if (line.starts_with("!*")) gLineTokens = false;
  if (line.starts_with("!/")) gLineTokens = true;
}

CompiledLine CommentFor(std::string_view rejected, size_t maxLength) {
  CompiledLine comment;
  comment.text = kRejectionMark;
  comment.text += WithoutTrailingBlanks(rejected.substr(0, maxLength - kRejectionMark.size()));
  return comment;
}

std::optional<CompiledLine> CompileWithoutAsking(std::string_view text) {
  const ScopedValue noQuestions(gCompilerSwitches.newCheck, false);
  return TokenizeLine(text).line;
}

void InsertAtCurrentLine(const CompiledLine& line) {
  InsertLine(gCurrentLine, line);
  ++gCurrentLine;
}

/// False if the line had to become a comment.
bool LoadLine(std::string_view text) {
  const std::optional<CompiledLine> line = CompileWithoutAsking(text);
  if (!line) {
    InsertAtCurrentLine(CommentFor(text, kMaxRejectedLength));
  } else if (!gDropEmptyLines || !line->code.empty() || !line->text.empty()) {
    InsertAtCurrentLine(*line);
  } else if (gCurrentLine < LineCount()) {
    // In the middle of a program the line's slot stays, behind the lines that are merged.
    OpenLineSlot(gCurrentLine);
  }
  return line.has_value();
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
    if (!LoadLine(line)) rejected.push_back({textLine, gCurrentLine - 1, std::move(line)});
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

bool InsertTextLine(std::string_view text) {
  const std::optional<CompiledLine> line = CompileWithoutAsking(text);
  InsertAtCurrentLine(line ? *line : CommentFor(text, kMaxTextLength));
  return line.has_value();
}

}  // namespace zem
