/*
 * Holds the program as a row of blocks, the main program first, and addresses lines by one running
 * number. SeekLine turns a number into a block and an index; Split, Merge and Replace change the
 * blocks there, and Renumber then restores the first-line numbers and clears gProgramPrepared. A
 * LinePosition refers to its block in place, so it must not be used after blocks have been
 * inserted or erased.
 */
#include "program/program_store.h"

#include <algorithm>

#include "common/error.h"
#include "common/token.h"
#include "compiler/compiled_line.h"
#include "compiler/name_table.h"
#include "passes/structure_pass.h"
#include "program/listing_form.h"
#include "program/preparation.h"

namespace zem {
namespace {

struct Program {
  std::vector<ProgramBlock> blocks = std::vector<ProgramBlock>(1);

  /// The number of each block's first line, so that seeking is a binary search.
  std::vector<int> firstLines = {0};
};

Program& TheProgram() {
  static Program program;
  return program;
}

void (*gClearVariables)() = nullptr;

size_t IndexOf(const ProgramBlock& block) {
  return &block - TheProgram().blocks.data();
}

/// Ends every change: `block` is the first one whose number of lines may be different now.
void Renumber(size_t block) {
  auto& [blocks, firstLines] = TheProgram();
  firstLines.resize(blocks.size());
  // The given block's own first line has not moved. Blocks of 5, 3 and 4 lines start at 0, 5 and
  // 8; one more line in the second makes that 0, 5 and 9.
  for (size_t i = block + 1; i < blocks.size(); ++i) {
    firstLines[i] = firstLines[i - 1] + blocks[i - 1].LineCount();
  }
  gProgramPrepared = false;
}

void RequireRoomForLine() {
  if (LineCount() >= kMaxLineCount) ThrowRunError(ERR_OUT_OF_MEMORY);
}

/// A compiled line in the form in which it is stored.
class PreparedLine {
 public:
  explicit PreparedLine(const CompiledLine& line)
      : listing_(EncodeListingForm(line)), kind_(line.kind) {
    if (listing_.size() % 2 != 0) listing_ += '\0';
    code_.reserve(line.code.size() + 1);
    if (gLineTokens && !line.code.empty()) code_.push_back(TK_LINE);
    code_.insert(code_.end(), line.code.begin(), line.code.end());
  }

  // The view points into this object, which must outlive its use.
  StoredLine View() const { return {code_, listing_, static_cast<int16_t>(kind_)}; }

 private:
  std::vector<uint16_t> code_;
  std::string listing_;
  LineKind kind_;
};

/// A new block of the line and of the lines of `source` from `first` on.
ProgramBlock BlockStartingWith(const CompiledLine& line, const ProgramBlock& source, int first) {
  ProgramBlock block;
  block.Replace(0, 0, PreparedLine(line).View());
  block.Append(source, first);
  return block;
}

/// The header takes the place of `count` lines and starts a new block with the lines behind them.
void Split(const LinePosition& at, int count, const CompiledLine& header) {
  // Copies the lines behind before they are removed; if memory runs out here, the program is
  // unchanged. Replacing index 2 of 5 lines leaves 0 and 1 in the old block and moves 3 and 4
  // behind the header.
  ProgramBlock tail = BlockStartingWith(header, at.block, at.index + count);
  at.block.Remove(at.index, at.block.LineCount() - at.index);
  // Taken before the insertion, which may move all blocks.
  const size_t index = IndexOf(at.block);
  TheProgram().blocks.insert(TheProgram().blocks.begin() + index + 1, std::move(tail));
  Renumber(index);
}

/// Dissolves a block that has lost its header: the block before gets `lines` from `first` on.
void Merge(const ProgramBlock& block, const ProgramBlock& lines, int first) {
  std::vector<ProgramBlock>& blocks = TheProgram().blocks;
  const size_t index = IndexOf(block);
  // Appending comes before erasing, because DeleteLine passes the block itself as the source of
  // the lines.
  blocks[index - 1].Append(lines, first);
  blocks.erase(blocks.begin() + index);
  Renumber(index - 1);
}

void Replace(const LinePosition& at, int count, const CompiledLine& line) {
  at.block.Replace(at.index, count, PreparedLine(line).View());
  Renumber(IndexOf(at.block));
}

bool IsAtHeader(const LinePosition& at) {
  return at.index == 0 && !at.InMainProgram();
}

/// Where a line goes that is to get the given number.
LinePosition SeekInsertion(int number) {
  const LinePosition at = SeekLine(number);
  if (!IsAtHeader(at)) return at;
  ProgramBlock& before = TheProgram().blocks[IndexOf(at.block) - 1];
  // A header's number means the end of the block before: with 5 lines in the main program, 5 gives
  // index 5 there.
  return {before, before.LineCount(), at.firstLine - before.LineCount()};
}

}  // namespace

bool LinePosition::InMainProgram() const {
  return IndexOf(block) == 0;
}

std::span<ProgramBlock> ProgramBlocks() {
  return TheProgram().blocks;
}

int LineCount() {
  return TheProgram().firstLines.back() + TheProgram().blocks.back().LineCount();
}

LinePosition SeekLine(int line) {
  auto& [blocks, firstLines] = TheProgram();
  line = std::clamp(line, 0, LineCount());
  const auto first = std::upper_bound(firstLines.begin(), firstLines.end(), line) - 1;
  return {blocks[first - firstLines.begin()], line - *first, *first};
}

void AppendLine(const CompiledLine& line) {
  RequireRoomForLine();
  const bool wasEmpty = LineCount() == 0;
  const LinePosition end = SeekLine(LineCount());
  if (!line.isHeader) return Replace(end, 0, line);

  Split(end, 0, line);
  if (wasEmpty) {
    ProgramBlocks().front().InsertEmpty(0, static_cast<int16_t>(LineKind::Placeholder));
    Renumber(0);
    ++gCurrentLine;
  }
}

void OpenLineSlot(int number) {
  RequireRoomForLine();
  const LinePosition at = SeekInsertion(number);
  at.block.InsertEmpty(at.index, static_cast<int16_t>(LineKind::Ordinary));
  Renumber(IndexOf(at.block));
}

void StoreLine(int number, const CompiledLine& line) {
  if (number >= LineCount()) return AppendLine(line);
  const LinePosition at = SeekLine(number);
  // A line that becomes a header cuts its block in two; a block's header that becomes another kind
  // of line gives its followers to the block before.
  if (line.isHeader && at.index != 0) {
    Split(at, 1, line);
  } else if (!line.isHeader && IsAtHeader(at)) {
    Merge(at.block, BlockStartingWith(line, at.block, 1), 0);
  } else {
    Replace(at, 1, line);
  }
}

void InsertLine(int number, const CompiledLine& line) {
  if (number >= LineCount()) return AppendLine(line);
  RequireRoomForLine();
  const LinePosition at = SeekInsertion(number);
  if (line.isHeader && at.index != 0) {
    Split(at, 0, line);
  } else {
    Replace(at, 0, line);
  }
}

void DeleteLine(int number) {
  if (number < 0 || number >= LineCount()) return;
  const LinePosition at = SeekLine(number);
  if (IsAtHeader(at)) return Merge(at.block, at.block, 1);
  at.block.Remove(at.index, 1);
  Renumber(IndexOf(at.block));
}

void SetVariableCleaner(void (*clearVariables)()) {
  gClearVariables = clearVariables;
}

void ClearProgram() {
  // Lets the cleaner meet arrays that match the name tables; the second call follows the counts
  // after ClearNames.
  SizeVariableStore();
  if (gClearVariables != nullptr) gClearVariables();
  ClearNames();
  SizeVariableStore();
  ClearRunTimeEntries();

  TheProgram() = {};
  gCurrentLine = 0;
  gBookmarks = {};
  gProgramModified = false;
  gAutoSaveDirty = false;
  gProgramPrepared = false;
}

// The vector must hold at least the main program, as ReadBlocks provides, because LineCount reads
// its last block.
void AdoptBlocks(std::vector<ProgramBlock> blocks) {
  TheProgram().blocks = std::move(blocks);
  Renumber(0);
}

}  // namespace zem
