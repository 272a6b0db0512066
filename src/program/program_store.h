#pragma once

// The one program that the editor shows and that Run executes. The first block is the main program;
// each further one begins with a PROCEDURE or FUNCTION header. Lines are numbered from 0 across all
// blocks, and the number LineCount() stands for the place behind the last line.
//
// A change that finds no room (memory, a block's 16-bit sizes, the number of lines) throws RunError
// and leaves the program as it was.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "program/program_block.h"

namespace zem {

struct CompiledLine;

inline constexpr uint16_t kNoMark = 0xFFFF;
inline constexpr int kMaxLineCount = kNoMark - 1;

/// The editor's marks, which are saved with the program in this layout.
struct Bookmarks {
  std::array<uint16_t, 10> marks = {kNoMark, kNoMark, kNoMark, kNoMark, kNoMark,
                                    kNoMark, kNoMark, kNoMark, kNoMark, kNoMark};
  uint16_t blockStart = kNoMark;
  uint16_t blockEnd = kNoMark;  ///< the line behind the marked block
};
static_assert(sizeof(Bookmarks) == 24);

inline Bookmarks gBookmarks;

/// The editor's line, and the place where a listing is merged.
inline int gCurrentLine = 0;

inline bool gProgramModified = false;  ///< changed since the last Save
inline bool gAutoSaveDirty = false;    ///< changed since the last AutoSave
inline bool gProgramPrepared = false;  ///< set by TestProgram, cleared by every change

/// Lines that are stored from now on begin with TK_LINE.
inline bool gLineTokens = true;

/// Good until the program changes.
struct LinePosition {
  ProgramBlock& block;
  int index;      ///< within the block
  int firstLine;  ///< the number of the block's first line

  bool InMainProgram() const;
};

/// Never empty. Use it to read the blocks and to bind their code, not to change their lines.
std::span<ProgramBlock> ProgramBlocks();

int LineCount();

/// A number at or past the end gives the end of the last block.
LinePosition SeekLine(int line);

/// A header as the very first line gets an empty main program in front, and gCurrentLine moves on.
void AppendLine(const CompiledLine& line);

/// Inserts an empty line. In front of a header it becomes the last line of the block before.
void OpenLineSlot(int number);

/// Replaces a line, or appends it at the end. A header that comes or goes splits or merges blocks.
void StoreLine(int number, const CompiledLine& line);

/// OpenLineSlot and StoreLine in one step, or AppendLine at the end.
void InsertLine(int number, const CompiledLine& line);

/// Does nothing past the last line.
void DeleteLine(int number);

/// Names the routine that frees what the variables own; ClearProgram calls it.
void SetVariableCleaner(void (*clearVariables)());

/// Returns to the empty program: no lines, names, variables, DEF settings or marks.
void ClearProgram();

/// For the file reader, after ClearProgram. There must be at least one block.
void AdoptBlocks(std::vector<ProgramBlock> blocks);

}  // namespace zem
