/*
 * Builds a program from the bytes of a file and puts it in the place of the old one. ReadProgram
 * takes the header, name records, DEF types, bookmarks and blocks in that order into a NewProgram,
 * checking as it goes; a MalformedFile thrown there ends as false in LoadProgramImage. Install
 * then clears the old program and moves the new parts into the globals. Names come before blocks
 * because the checks of code and listing need their counts.
 */
#include "program/program_reader.h"

#include <algorithm>

#include "compiler/compiled_line.h"
#include "compiler/name_table.h"
#include "platform/base/byte_reader.h"
#include "platform/dos/files.h"
#include "program/code_check.h"
#include "program/file_format.h"
#include "program/preparation.h"
#include "program/program_name.h"
#include "program/program_store.h"

namespace zem {
namespace {

using namespace program_file;

constexpr size_t kTagBytes = 2;

/// Even the last record is followed by a tag, so a file that ends here has been cut short.
std::string_view NextTag(const ByteReader& file) {
  return file.Peek(kTagBytes);
}

bool AcceptTag(ByteReader& file, std::string_view tag) {
  const bool matches = NextTag(file) == tag;
  // The tag is consumed only on a match, so that an optional record can be absent.
  if (matches) file.Bytes(kTagBytes);
  return matches;
}

/// A program that has been read but does not replace the old one yet.
struct NewProgram {
  bool isRunOnly = false;
  std::array<NameTable, kNameClassCount> nameTables;
  NameCounts names;
  DefTypeTable defTypes = {};
  Bookmarks bookmarks;
  std::vector<ProgramBlock> blocks;
  int lineCount = 0;
};

void ReadNameRecord(ByteReader& file, NameClass nameClass, NewProgram& program) {
  const int index = IndexOf(nameClass);
  // The tag's second byte must name the class expected: index 2 asks for kFirstClassLetter + 2.
  RequireSound(file.Bytes(kTagBytes).back() == kFirstClassLetter + index);
  const uint16_t count = file.Word();
  std::string bytes(file.Bytes(file.Word()));
  // A run-only program has only the number of its names: they all become empty.
  if (bytes.empty()) bytes.resize(count);
  RequireSound(count <= MaxNameCount(nameClass));
  RequireSound(program.nameTables[index].Load(count, AsBytes(bytes)));
  program.names.ofClass[index] = count;
}

bool IsLineKind(int16_t kind) {
  return kind >= static_cast<int16_t>(LineKind::Placeholder) &&
         kind <= static_cast<int16_t>(LineKind::Middle);
}

/// The lines must share out both streams from beginning to end.
void CheckLineTable(std::span<const LineEntry> lines, size_t tokenBytes, size_t listingBytes) {
  // With a start at 0, an end at the stream sizes and no step back between them, no line can reach
  // outside its block.
  RequireSound(lines.front().tokenOffset == 0 && lines.front().listingOffset == 0);
  RequireSound(lines.back().tokenOffset == tokenBytes &&
               lines.back().listingOffset == listingBytes);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const LineEntry& next = lines[i + 1];
    // Token offsets count bytes but point at 16-bit words, so an odd one is refused.
    RequireSound(IsLineKind(lines[i].kind) && next.tokenOffset % sizeof(uint16_t) == 0);
    RequireSound(lines[i].tokenOffset <= next.tokenOffset &&
                 lines[i].listingOffset <= next.listingOffset);
  }
}

ProgramBlock ReadBlock(ByteReader& file, const NameCounts& names) {
  const auto [lineCount, tokenBytes, listingBytes] = file.Read<std::array<uint16_t, 3>>();
  RequireSound(std::max(tokenBytes, listingBytes) <= ProgramBlock::kMaxStreamBytes);
  const auto code = file.ReadArray<uint16_t>(tokenBytes / sizeof(uint16_t));
  const std::string_view listing = file.Bytes(listingBytes);
  // Without lines no table is read; the single zero entry then makes CheckLineTable demand empty
  // streams.
  auto lines = lineCount > 0 ? file.ReadArray<LineEntry>(lineCount + 1) : std::vector<LineEntry>(1);
  // The table of a run-only block still points into the listing that was left out.
  if (listing.empty()) {
    for (LineEntry& line : lines) line.listingOffset = 0;
  }
  CheckLineTable(lines, tokenBytes, listingBytes);

  ProgramBlock block(code, std::string(listing), std::move(lines));
  for (int index = 0; index < block.LineCount(); ++index) {
    const StoredLine line = block.Line(index);
    RequireSound(IsValidLineCode(line.code, names) && IsValidListingForm(line.listing, names));
  }
  return block;
}

/// Any other tag ends the file, not only kEndTag.
void ReadBlocks(ByteReader& file, NewProgram& program) {
  while (NextTag(file) == kBlockTag || NextTag(file) == kFoldedBlockTag) {
    const bool isMain = program.blocks.empty();
    const bool folded = file.Bytes(kTagBytes) == kFoldedBlockTag;
    ProgramBlock& block = program.blocks.emplace_back(ReadBlock(file, program.names));
    // The main program does not fold, whatever its tag says.
    block.folded = folded && !isMain;
    program.lineCount += block.LineCount();
    // Only the main program may be empty. The total is checked after each block, before the next
    // is read.
    RequireSound((isMain || block.LineCount() > 0) && program.lineCount <= kMaxLineCount);
  }
  // The store relies on at least one block, the main program.
  if (program.blocks.empty()) program.blocks.emplace_back();
}

NewProgram ReadProgram(ByteReader file) {
  NewProgram program;
  program.isRunOnly = (file.Bytes(kProgramFileHeader.size()).front() & kRunOnlyBit) != 0;
  // Name records must follow the order of kNameClasses but may stop early; the remaining tables
  // stay as constructed.
  for (size_t index = 0; NextTag(file).front() == kNameTag; ++index) {
    RequireSound(index < kNameClasses.size());
    ReadNameRecord(file, kNameClasses[index], program);
  }
  if (AcceptTag(file, kDefTypesTag)) {
    program.defTypes = file.Read<DefTypeTable>();
    RequireSound(std::all_of(program.defTypes.begin(), program.defTypes.end(), IsScalar));
  }
  if (AcceptTag(file, kMarksTag)) program.bookmarks = file.Read<Bookmarks>();
  ReadBlocks(file, program);
  return program;
}

void Install(NewProgram program) {
  ClearProgram();
  for (const NameClass nameClass : kNameClasses) {
    NameTableOf(nameClass) = std::move(program.nameTables[IndexOf(nameClass)]);
  }
  // Comes after the tables are in place, since the arrays take their sizes from the name counts.
  SizeVariableStore();
  // Without gKeepDef the file's DEF types are still read and checked, then dropped.
  if (gKeepDef) gDefTypes = program.defTypes;
  gBookmarks = program.bookmarks;
  AdoptBlocks(std::move(program.blocks));
  gRunOnlyLoaded = program.isRunOnly;
}

}  // namespace

std::string_view LoadFailureText(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::CannotOpen:
      return "Dateizugriffsfehler";
    case LoadFailure::NotAProgram:
      return "Kein ZEM-BASIC PC";
    default:
      return "";
  }
}

bool HasProgramFileHeader(std::string_view contents) {
  std::string header(contents.substr(0, kProgramFileHeader.size()));
  // Clearing the bit lets one comparison serve both kinds; contents that are too short fail it.
  if (!header.empty()) header.front() &= ~kRunOnlyBit;
  return header == kProgramFileHeader;
}

bool LoadProgramImage(std::string_view contents) {
  if (!HasProgramFileHeader(contents)) return false;
  try {
    // ReadProgram finishes before Install is entered, so a malformed file has not touched the old
    // program.
    Install(ReadProgram(ByteReader(contents)));
    return true;
  } catch (const MalformedFile&) {
    return false;
  }
}

LoadFailure ReadProgramFile() {
  // The name keeps the new extension even if loading fails.
  SetExtension(gProgramName, kProgramExtension);
  const DosResult<std::string> contents = ReadWholeFile(gProgramName);
  if (!contents) return LoadFailure::CannotOpen;
  return LoadProgramImage(*contents) ? LoadFailure::None : LoadFailure::NotAProgram;
}

}  // namespace zem
