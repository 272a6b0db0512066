#include "program/exe_file.h"

#include <array>

#include "platform/base/ansi_text.h"
#include "platform/dos/executable_directory.h"
#include "platform/dos/files.h"
#include "platform/dos/paths.h"
#include "program/byte_writer.h"
#include "program/program_name.h"
#include "program/program_writer.h"

namespace zem {
namespace {

using program_file::ByteWriter;

// Segments and resources are placed and measured in sectors.
constexpr uint16_t kSectorShift = 5;
constexpr size_t kSectorBytes = 1 << kSectorShift;

// Where the parts of the file begin. The icon follows the program.
constexpr size_t kStubAt = 0x200;
constexpr size_t kNeHeaderAt = 0x400;
constexpr size_t kCodeAt = 0x4E0;
constexpr size_t kIconGroupAt = 0x540;
constexpr size_t kProgramAt = 0x560;

constexpr uint16_t kCodeBytes = 7;

// An icon file: a directory with one entry, then the bitmap with its header, colours and mask.
constexpr size_t kIconDirectoryBytes = 22;
constexpr uint16_t kIconBitmapBytes = 744;
constexpr uint8_t kIconSide = 32;
constexpr uint8_t kIconColors = 16;
constexpr uint16_t kIconBitsPerPixel = 4;

enum ResourceType : uint16_t { kIcon = 0x8003, kRawData = 0x800A, kIconGroup = 0x800E };
constexpr uint16_t kIconFlags = 0x1C30;
constexpr uint16_t kRawDataFlags = 0x0C30;
constexpr uint16_t kFirstResource = 0x8001;

constexpr size_t SectorsFor(size_t bytes) {
  return (bytes + kSectorBytes - 1) / kSectorBytes;
}

void WriteDosProgram(ByteWriter& file) {
  constexpr size_t kNeOffsetAt = 0x3C;
  constexpr size_t kBlanksBehindText = 40;
  file.Text("MZ");
  file.Words({0x006B, 3});          // bytes in the last page, pages
  file.Words({0, 0x20});            // relocations, paragraphs of this header
  file.Words({0, 0xFFFF});          // least and most extra memory
  file.Words({7, 0x0100, 0x4065});  // SS, SP, checksum
  file.Words({0, 0});               // IP, CS
  file.Words({0x0040, 0, 1});       // relocation table, overlay, reserved
  file.PadTo(kNeOffsetAt);
  file.Word(kNeHeaderAt);

  file.PadTo(kStubAt);
  file.Bytes({0xE8, 0x53, 0x00});  // call over the text, which leaves its address on the stack
  file.Text("This program requires Microsoft Windows.\r\n$");
  file.Text(std::string(kBlanksBehindText, ' '));
  file.Bytes({0x5A, 0x0E, 0x1F, 0xB4, 0x09, 0xCD, 0x21});  // print it
  file.Bytes({0xB8, 0x01, 0x4C, 0xCD, 0x21});              // end with exit code 1
}

void WriteNeHeader(ByteWriter& file) {
  file.PadTo(kNeHeaderAt);
  file.Text("NE");
  file.Bytes({5, 10});                         // linker version
  file.Words({0x00A4, 2});                     // place and size of the entry table
  file.Words({0x08B1, 0xAB83});                // checksum, which nobody checks
  file.Words({0x030A, 2});                     // module flags, data segment
  file.Words({1260, 8000});                    // sizes of the heap and the stack
  file.Words({0, 1, 0, 2});                    // IP, CS, SP, SS
  file.Words({2, 1, 5});                       // segments, libraries, size of non-resident names
  file.Words({0x40, 0x50, 0x90, 0x98, 0x9A});  // places of the five tables below
  file.Words({0x0126, 0});                     // place of the non-resident names
  file.Words({0, kSectorShift, 0});            // movable entries, sector size, resource segments
  file.Bytes({2, 0x08});                       // target system, more flags
  file.Words({0x26, 4});                       // place and size of the fast-load area
  file.Words({0, 0x0300});                     // code swap area, system version
}

void WriteResourceEntry(ByteWriter& file, ResourceType type, size_t at, size_t bytes) {
  file.Words({type, 1, 0, 0});
  file.Word(SectorsFor(at));
  file.Word(SectorsFor(bytes));
  file.Words({type == kRawData ? kRawDataFlags : kIconFlags, kFirstResource, 0, 0});
}

void WriteName(ByteWriter& file, std::string_view name) {
  file.Record(static_cast<uint8_t>(name.size()));
  file.Text(name);
}

void WriteNeTables(ByteWriter& file, size_t iconAt) {
  // Segments: sector, size in the file, flags, size in memory.
  file.Words({SectorsFor(kCodeAt), kCodeBytes, 0x0D40, kCodeBytes});
  file.Words({0, 0, 0x0C01, 4});

  file.Word(kSectorShift);
  WriteResourceEntry(file, kIconGroup, kIconGroupAt, kProgramAt - kIconGroupAt);
  WriteResourceEntry(file, kRawData, kProgramAt, iconAt - kProgramAt);
  WriteResourceEntry(file, kIcon, iconAt, kIconBitmapBytes);
  file.Word(0);

  // Resident names: only the module's own, with ordinal 0.
  WriteName(file, "keep");
  file.Bytes({0, 0, 0});

  // The one library, by the place of its name among the imported names.
  file.Word(1);
  WriteName(file, "");
  WriteName(file, "ZEMRUN10");

  // An empty entry table, and two bytes that nothing reads.
  file.Bytes({0, 0, 0x01, 0x58});
}

void WriteCodeSegment(ByteWriter& file) {
  file.PadTo(kCodeAt);
  file.Bytes({0x9A, 0xFF, 0xFF, 0x00, 0x00});  // far call
  file.Bytes({0xCD, 0x21});                    // the DOS request that the library returns
  file.Word(1);                                // one relocation:
  file.Bytes({3, 1});                          // a far address, imported by ordinal,
  file.Words({1, 1, 1});                       // for offset 1, from library 1, ordinal 1
}

void WriteIconGroup(ByteWriter& file) {
  file.PadTo(kIconGroupAt);
  file.Words({0, 1, 1});  // reserved, icons, one of them
  file.Bytes({kIconSide, kIconSide, kIconColors, 0});
  file.Words({1, kIconBitsPerPixel, kIconBitmapBytes, 0, 1});  // planes, depth, size, resource
}

bool IsUsableIcon(std::string_view iconFile) {
  constexpr uint32_t kBitmapHeaderBytes = 40;
  ByteWriter directory;
  directory.Words({0, 1});
  ByteWriter bitmap;
  // The height counts the picture and its mask.
  bitmap.Record(std::array<uint32_t, 3>{kBitmapHeaderBytes, kIconSide, 2 * kIconSide});
  bitmap.Words({1, kIconBitsPerPixel});
  return iconFile.size() >= kIconDirectoryBytes + kIconBitmapBytes &&
         iconFile.starts_with(directory.Take()) &&
         iconFile.substr(kIconDirectoryBytes).starts_with(bitmap.Take());
}

DosResult<std::string> ReadIconFile() {
  if (FileExists(gIconFileName) || FileNameOf(gIconFileName) != gIconFileName) {
    return ReadWholeFile(gIconFileName);
  }
  return ReadWholeFile(JoinPath(ExecutableDirectory(), gIconFileName));
}

/// Empty if that name is taken: the oldest executable is the one that stays.
std::string BackupNameOf(std::string_view name) {
  std::string backup(name);
  backup.back() = 'B';
  return FileExists(backup) ? "" : backup;
}

}  // namespace

std::optional<std::string> BuildExeFile(std::string_view programImage, std::string_view iconFile) {
  const size_t iconAt = kProgramAt + SectorsFor(programImage.size()) * kSectorBytes;
  if (!IsUsableIcon(iconFile) || SectorsFor(iconAt) > UINT16_MAX) return std::nullopt;

  ByteWriter file;
  WriteDosProgram(file);
  WriteNeHeader(file);
  WriteNeTables(file, iconAt);
  WriteCodeSegment(file);
  WriteIconGroup(file);
  file.PadTo(kProgramAt);
  file.Text(programImage);
  file.PadTo(iconAt);
  file.Text(iconFile.substr(kIconDirectoryBytes, kIconBitmapBytes));
  file.PadTo(iconAt + SectorsFor(kIconBitmapBytes) * kSectorBytes);
  return file.Take();
}

bool WriteExeFile(std::string_view name) {
  if (!AsciiUpper(name).ends_with(kExeExtension)) return false;
  const std::optional<std::string> program = BuildProgramImage(ProgramForm::InsideExe);
  const DosResult<std::string> icon = ReadIconFile();
  if (!program || !icon) return false;
  const std::optional<std::string> exe = BuildExeFile(*program, *icon);
  return exe && !Failed(ReplaceFile(name, *exe, BackupNameOf(name)));
}

bool MakeExe() {
  SetExtension(gProgramName, kExeExtension);
  return WriteExeFile(gProgramName);
}

}  // namespace zem
