#include "program/program_reader.h"

#include <algorithm>

#include "compiler/compiled_line.h"
#include "compiler/name_table.h"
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

struct MalformedFile {};

void Require(bool condition) {
  if (!condition) throw MalformedFile{};
}

/// The part of the file that is still to be read.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  std::string_view Text(size_t length) {
    Require(length <= rest_.size());
    const std::string_view text = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return text;
  }

  template <typename T>
  T Record() {
    return Load<T>(Text(sizeof(T)).data());
  }

  template <typename T>
  std::vector<T> Records(size_t count) {
    std::vector<T> records(count);
    for (T& record : records) record = Record<T>();
    return records;
  }

  uint16_t Word() { return Record<uint16_t>(); }

  /// Even the last record is followed by a tag, so a file that ends here has been cut short.
  std::string_view NextTag() const { return ByteReader(rest_).Text(kTagBytes); }

  bool AcceptTag(std::string_view tag) {
    const bool matches = NextTag() == tag;
    if (matches) Text(kTagBytes);
    return matches;
  }

 private:
  std::string_view rest_;
};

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
  Require(file.Text(kTagBytes).back() == kFirstClassLetter + index);
  const uint16_t count = file.Word();
  std::string bytes(file.Text(file.Word()));
  // A run-only program has only the number of its names: they all become empty.
  if (bytes.empty()) bytes.resize(count);
  Require(count <= MaxNameCount(nameClass));
  Require(program.nameTables[index].Load(count, AsBytes(bytes)));
  program.names.ofClass[index] = count;
}

bool IsLineKind(int16_t kind) {
  return kind >= static_cast<int16_t>(LineKind::Placeholder) &&
         kind <= static_cast<int16_t>(LineKind::Middle);
}

/// The lines must share out both streams from beginning to end.
void CheckLineTable(std::span<const LineEntry> lines, size_t tokenBytes, size_t listingBytes) {
  Require(lines.front().tokenOffset == 0 && lines.front().listingOffset == 0);
  Require(lines.back().tokenOffset == tokenBytes && lines.back().listingOffset == listingBytes);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const LineEntry& next = lines[i + 1];
    Require(IsLineKind(lines[i].kind) && next.tokenOffset % sizeof(uint16_t) == 0);
    Require(lines[i].tokenOffset <= next.tokenOffset &&
            lines[i].listingOffset <= next.listingOffset);
  }
}

ProgramBlock ReadBlock(ByteReader& file, const NameCounts& names) {
  const auto [lineCount, tokenBytes, listingBytes] = file.Record<std::array<uint16_t, 3>>();
  Require(std::max(tokenBytes, listingBytes) <= ProgramBlock::kMaxStreamBytes);
  const auto code = file.Records<uint16_t>(tokenBytes / sizeof(uint16_t));
  const std::string_view listing = file.Text(listingBytes);
  auto lines = lineCount > 0 ? file.Records<LineEntry>(lineCount + 1) : std::vector<LineEntry>(1);
  // The table of a run-only block still points into the listing that was left out.
  if (listing.empty()) {
    for (LineEntry& line : lines) line.listingOffset = 0;
  }
  CheckLineTable(lines, tokenBytes, listingBytes);

  ProgramBlock block(code, std::string(listing), std::move(lines));
  for (int index = 0; index < block.LineCount(); ++index) {
    const StoredLine line = block.Line(index);
    Require(IsValidLineCode(line.code, names) && IsValidListingForm(line.listing, names));
  }
  return block;
}

/// Any other tag ends the file, not only kEndTag.
void ReadBlocks(ByteReader& file, NewProgram& program) {
  while (file.NextTag() == kBlockTag || file.NextTag() == kFoldedBlockTag) {
    const bool isMain = program.blocks.empty();
    const bool folded = file.Text(kTagBytes) == kFoldedBlockTag;
    ProgramBlock& block = program.blocks.emplace_back(ReadBlock(file, program.names));
    block.folded = folded && !isMain;
    program.lineCount += block.LineCount();
    Require((isMain || block.LineCount() > 0) && program.lineCount <= kMaxLineCount);
  }
  if (program.blocks.empty()) program.blocks.emplace_back();
}

NewProgram ReadProgram(ByteReader file) {
  NewProgram program;
  program.isRunOnly = (file.Text(kProgramFileHeader.size()).front() & kRunOnlyBit) != 0;
  for (size_t index = 0; file.NextTag().front() == kNameTag; ++index) {
    Require(index < kNameClasses.size());
    ReadNameRecord(file, kNameClasses[index], program);
  }
  if (file.AcceptTag(kDefTypesTag)) {
    program.defTypes = file.Record<DefTypeTable>();
    Require(std::all_of(program.defTypes.begin(), program.defTypes.end(), IsScalar));
  }
  if (file.AcceptTag(kMarksTag)) program.bookmarks = file.Record<Bookmarks>();
  ReadBlocks(file, program);
  return program;
}

void Install(NewProgram program) {
  ClearProgram();
  for (const NameClass nameClass : kNameClasses) {
    NameTableOf(nameClass) = std::move(program.nameTables[IndexOf(nameClass)]);
  }
  SizeVariableStore();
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
  if (!header.empty()) header.front() &= ~kRunOnlyBit;
  return header == kProgramFileHeader;
}

bool LoadProgramImage(std::string_view contents) {
  if (!HasProgramFileHeader(contents)) return false;
  try {
    Install(ReadProgram(ByteReader(contents)));
    return true;
  } catch (const MalformedFile&) {
    return false;
  }
}

LoadFailure ReadProgramFile() {
  SetExtension(gProgramName, kProgramExtension);
  const DosResult<std::string> contents = ReadWholeFile(gProgramName);
  if (!contents) return LoadFailure::CannotOpen;
  return LoadProgramImage(*contents) ? LoadFailure::None : LoadFailure::NotAProgram;
}

}  // namespace zem
