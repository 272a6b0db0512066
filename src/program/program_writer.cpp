/*
 * Turns the program in memory into one byte image and hands it to the disk as a whole.
 * BuildProgramImage appends the parts in file order and stops at the first line whose code does
 * not pass the check. That check needs the name counts, so the name tables are walked before the
 * blocks. As the image is complete before any writing starts, a spoilt program never reaches the
 * file.
 */
#include "program/program_writer.h"

#include "common/token.h"
#include "compiler/name_table.h"
#include "program/byte_writer.h"
#include "program/code_check.h"
#include "program/file_format.h"
#include "program/program_name.h"
#include "program/program_store.h"

namespace zem {
namespace {

using namespace program_file;

constexpr std::string_view kAutoSaveName = "AUTOSAVE.ZMB";

void WriteHeader(ByteWriter& file, ProgramForm form) {
  if (form == ProgramForm::InsideExe) return;
  std::string header(kProgramFileHeader);
  if (form == ProgramForm::RunOnly) header.front() |= kRunOnlyBit;
  file.Text(header);
}

void WriteNames(ByteWriter& file, NameClass nameClass, ProgramForm form) {
  const NameTable& table = NameTableOf(nameClass);
  const bool isInsideExe = form == ProgramForm::InsideExe;
  if (!isInsideExe) {
    file.Record(kNameTag);
    file.Record(static_cast<char>(kFirstClassLetter + IndexOf(nameClass)));
  }
  file.Word(table.Count());
  // DLL function names go into every form. For the other classes a run-only file has the size 0
  // here, and an EXE has nothing behind the count.
  if (form == ProgramForm::Editable || nameClass == NameClass::DllFunction) {
    file.Word(table.AllocatedBytes());
    // The table takes up its allocated size: from offset 100, with 64 bytes allocated and 40 in
    // Bytes(), padding runs up to 164.
    const size_t end = file.Size() + table.AllocatedBytes();
    file.Records(table.Bytes());
    file.PadTo(end);
  } else if (!isInsideExe) {
    file.Word(0);
  }
}

/// Writes a line's code with every fused run taken apart again. False if the code is spoilt.
bool WriteProgramAsIds(ByteWriter& file, std::span<const uint16_t> linked,
                       const NameCounts& names) {
  // A copy, so that the program in memory stays linked.
  std::vector<uint16_t> code(linked.begin(), linked.end());
  for (std::span rest(code); !rest.empty();) {
    const size_t length = TokenLength(rest);
    if (length == 0) return false;
    rest.front() = TokenOfWord(rest.front());
    rest = rest.subspan(length);
  }
  file.Records(std::span(code));
  // The words are in the image even if this fails, so the caller has to drop the whole image.
  return IsValidLineCode(code, names);
}

bool WriteBlock(ByteWriter& file, const ProgramBlock& block, ProgramForm form,
                const NameCounts& names) {
  const bool isEditable = form == ProgramForm::Editable;
  const std::string_view listing = isEditable ? block.Listing() : "";
  file.Text(isEditable && block.folded ? kFoldedBlockTag : kBlockTag);
  file.Word(block.LineCount());
  // The size goes out ahead of the code, so the lines below must add up to Code(). Tokens are
  // changed in place, which keeps the number of words.
  file.Word(block.Code().size_bytes());
  file.Word(listing.size());
  for (int index = 0; index < block.LineCount(); ++index) {
    if (!WriteProgramAsIds(file, block.Line(index).code, names)) return false;
  }
  file.Text(listing);
  if (block.LineCount() > 0) file.Records(block.LineTable());
  return true;
}

DosError WriteImage(std::string_view name, ProgramForm form) {
  const std::optional<std::string> image = BuildProgramImage(form);
  return image ? WriteKeepingBackup(name, *image, gMakeBak) : DosError::BadFormat;
}

}  // namespace

std::optional<std::string> BuildProgramImage(ProgramForm form) {
  ByteWriter file;
  WriteHeader(file, form);
  NameCounts names;
  for (const NameClass nameClass : kNameClasses) {
    WriteNames(file, nameClass, form);
    names.ofClass[IndexOf(nameClass)] = NameTableOf(nameClass).Count();
  }
  if (form == ProgramForm::Editable) {
    file.Text(kDefTypesTag);
    file.Record(gDefTypes);
    file.Text(kMarksTag);
    file.Record(gBookmarks);
  }
  for (const ProgramBlock& block : ProgramBlocks()) {
    if (!WriteBlock(file, block, form, names)) return std::nullopt;
  }
  file.Text(kEndTag);
  return file.Take();
}

DosError WriteProgramFile() {
  SetExtension(gProgramName, kProgramExtension);
  return WriteImage(gProgramName, ProgramForm::Editable);
}

DosError WriteRunOnlyFile() {
  SetExtension(gProgramName, kProgramExtension);
  // The flags that SaveProgram clears stay as they are, since this form leaves out the listing and
  // the marks.
  return WriteImage(gProgramName, ProgramForm::RunOnly);
}

bool SaveProgram() {
  if (Failed(WriteProgramFile())) return false;
  gProgramModified = false;
  gAutoSaveDirty = false;
  return true;
}

bool WriteAutoSaveFile() {
  // Cleared whether or not the write succeeds.
  gAutoSaveDirty = false;
  return !Failed(WriteImage(kAutoSaveName, ProgramForm::Editable));
}

}  // namespace zem
