#include "seeds.h"

#include "fuzz/doors/doors.h"
#include "fuzz/doors/sandbox.h"
#include "gesture_mutator.h"
#include "listing_mutator.h"
#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"
#include "program/listing_loader.h"
#include "program/program_store.h"
#include "program/program_writer.h"
#include "support/paths.h"

namespace zem::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFileHeaderBytes = 14;

/// The lines of all listings, a few to a seed: short inputs run faster and mutate better.
Texts Excerpts(size_t linesEach, std::string_view beginning) {
  Texts excerpts;
  for (const std::string& listing : AllListings()) {
    size_t count = 0;
    for (const std::string& line : SplitLines(listing)) {
      if (count++ % linesEach == 0) excerpts.emplace_back(beginning);
      excerpts.back() += line + '\n';
    }
  }
  return excerpts;
}

Texts Programs() {
  Texts programs = Excerpts(12, kPrologue);
  for (const std::string& listing : AllListings()) programs.push_back(listing);
  return programs;
}

Texts ProgramFiles() {
  Sandbox sandbox("");
  sandbox.StartInterpreter();
  Texts files;
  for (const std::string& listing : Programs()) {
    ClearProgram();
    LoadListingText(listing);
    const bool isRunOnly = files.size() % 8 == 0;
    files.push_back(*BuildProgramImage(isRunOnly ? ProgramForm::RunOnly : ProgramForm::Editable));
  }
  return files;
}

/// Each program is run, or else only edited.
Texts Sessions() {
  Texts sessions;
  for (const std::string& listing : Programs()) {
    const std::string run = sessions.size() % 2 == 0 ? KeyGesture(VK_F10, kControlKey) : "";
    sessions.push_back(listing + kGesturesFollow + run + EditingGestures(8, sessions.size()));
  }
  return sessions;
}

template <typename Record>
std::string BytesOf(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

std::string BitmapFile(uint16_t depth, uint32_t compression) {
  constexpr std::string_view kRuns("\3\1\0\3\1\2\3\0\0\0\0\2\1\1\2\2\0\1", 18);
  const uint32_t colors = depth == 24 ? 0 : std::min(1 << depth, 16);
  const std::string bits = compression == BI_RGB ? std::string(96, '\x21') : std::string(kRuns);
  const std::string info = BytesOf(BitmapInfoHeader{.width = 7,
                                                    .height = 4,
                                                    .bitCount = depth,
                                                    .compression = compression,
                                                    .imageSize = static_cast<uint32_t>(bits.size()),
                                                    .colorsUsed = colors}) +
                           std::string(colors * sizeof(ColorRef), '\x40');
  const uint32_t bitsOffset = kFileHeaderBytes + info.size();
  return "BM" + BytesOf<uint32_t>(bitsOffset + bits.size()) + BytesOf(0) + BytesOf(bitsOffset) +
         info + bits;
}

Texts Bitmaps() {
  return {BitmapFile(1, BI_RGB),  BitmapFile(4, BI_RGB),  BitmapFile(8, BI_RGB),
          BitmapFile(24, BI_RGB), BitmapFile(4, BI_RLE4), BitmapFile(8, BI_RLE8)};
}

void DrawShapes(DcHandle dc) {
  constexpr Point kPoints[] = {{1, 1}, {50, 9}, {20, 60}, {5, 30}, {40, 40}, {9, 9}};
  constexpr int16_t kCounts[] = {3, 3};
  MoveTo(dc, 2, 2);
  LineTo(dc, 30, 50);
  RoundRect(dc, 1, 2, 40, 30, 8, 6);
  Ellipse(dc, 5, 5, 50, 40);
  Pie(dc, 0, 0, 60, 60, 60, 0, 0, 10);
  Arc(dc, 0, 0, 60, 60, 60, 0, 0, 10);
  Polyline(dc, kPoints);
  PolyPolygon(dc, kPoints, kCounts);
  FloodFill(dc, 60, 60, 0);
}

void DrawWithTools(DcHandle dc) {
  SelectObject(dc, CreatePen(PS_DASH, 3, Rgb(255, 0, 0)));
  SelectObject(dc, CreateHatchBrush(HS_CROSS, Rgb(0, 0, 255)));
  SetROP2(dc, R2_XORPEN);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrg(dc, 1, 1);
  SetWindowExt(dc, 100, 100);
  SetViewportExt(dc, 90, 80);
  DrawShapes(dc);
}

void DrawTexts(DcHandle dc) {
  constexpr int16_t kAdvances[] = {5, 9, 7};
  SelectObject(dc, CreateFontIndirect({.height = 20, .escapement = 300}));
  SetTextAlign(dc, TA_CENTER);
  SetTextJustification(dc, 5, 1);
  TextOut(dc, 20, 20, "a b");
  ExtTextOut(dc, 3, 3, ETO_OPAQUE | ETO_CLIPPED, Rect{1, 1, 40, 40}, "abc", kAdvances);
}

void DrawPictures(DcHandle dc) {
  const BitmapHandle bitmap = CreateBitmap(8, 8, 1, 1);
  const MemoryDc source(bitmap);
  SelectObject(dc, CreatePatternBrush(bitmap));
  PatBlt(dc, 0, 0, 20, 20, PATINVERT);
  BitBlt(dc, 1, 1, 8, 8, source, 0, 0, SRCCOPY);
  StretchBlt(dc, 1, 1, 40, 30, source, 0, 0, 8, 8, SRCAND);
}

void DrawDibs(DcHandle dc) {
  SelectPalette(dc, CreatePalette(std::vector<PaletteEntry>(4)), false);
  RealizePalette(dc);
  for (const std::string& file : {BitmapFile(4, BI_RLE4), BitmapFile(24, BI_RGB)}) {
    const auto info = AsBytes(file).subspan(kFileHeaderBytes);
    const auto bits = AsBytes(file).subspan(Load<uint32_t>(info.data() - sizeof(uint32_t)));
    SetDIBitsToDevice(dc, 1, 1, 7, 4, 0, 0, 0, 4, bits, info, DIB_RGB_COLORS);
    StretchDIBits(dc, 1, 1, 30, 20, 0, 0, 7, 4, bits, info, DIB_RGB_COLORS, SRCCOPY);
  }
}

void DrawRegions(DcHandle dc) {
  const RegionHandle region = CreateEllipticRgn(2, 2, 12, 9);
  SaveDC(dc);
  FrameRgn(dc, region, CreateSolidBrush(0), 1, 2);
  SelectClipRgn(dc, region);
  ExcludeClipRect(dc, 3, 3, 5, 5);
  InvertRgn(dc, region);
  RestoreDC(dc, -1);
}

Texts Metafiles() {
  const Sandbox sandbox("");
  Texts files;
  for (const auto draw :
       {DrawShapes, DrawWithTools, DrawTexts, DrawPictures, DrawDibs, DrawRegions}) {
    const DcHandle dc = CreateMetaFile("SEED.WMF");
    draw(dc);
    DeleteMetaFile(CloseMetaFile(dc));
    files.push_back(test::ReadFile("SEED.WMF"));
  }
  return files;
}

}  // namespace

Texts SplitLines(std::string_view text) {
  Texts lines;
  while (!text.empty()) {
    lines.emplace_back(text.substr(0, text.find('\n')));
    text.remove_prefix(std::min(lines.back().size() + 1, text.size()));
  }
  return lines;
}

Texts AllListings() {
  Texts listings;
  for (const char* folder : {"tests", "examples"}) {
    std::error_code missing;
    for (const fs::path& path :
         fs::recursive_directory_iterator(test::SourcePath(folder), missing)) {
      if (EqualsIgnoringCase(path.extension().native(), ".lst")) {
        const std::string text = test::ReadFile(path);
        listings.push_back(text.substr(0, text.find(kGesturesFollow)));
      }
    }
  }
  return listings;
}

/// Routines that use the coprocessor in many ways.
Texts Routines() {
  return {
      // (SQR(x)+PI)*1000 with x at the far address of the first two words
      "\x55\x89\xE5\x83\xEC\x06\xC7\x46\xFE\xE8\x03\xC4\x5E\x06\xDB\xE3\x26\xDD\x07"
      "\xD9\xFA\xD9\xEB\xDE\xC1\xDE\x4E\xFE\xDB\x5E\xFA\x9B\x8B\x46\xFA\x8B\x56\xFC"
      "\x89\xEC\x5D\xCA\x04\x00",
      // fninit; fld1; fld1; a loop of fadd, fsub, fmul and fdiv; fstp st0 twice
      "\xDB\xE3\xD9\xE8\xD9\xE8\xB9\x10\x27\xD8\xC1\xD8\xE1\xD8\xC9\xD8\xF1\xE2\xF6"
      "\xDD\xD8\xDD\xD8\xCB",
      // On the stack: fnsave, fldpi, fsincos, fpatan, fptan, fbstp and fbld, fxtract, fscale,
      // fprem, fnstenv, fldenv, frstor, fldcw unmasking all, fnstsw ax
      "\x83\xEC\x70\x89\xE5\x36\xDD\x76\x00\xD9\xEB\xD9\xFB\xD9\xF3\xD9\xF2\xDF\x76"
      "\x60\xDF\x66\x60\xD9\xF4\xD9\xFD\xD9\xF8\xD9\x76\x60\xD9\x66\x60\xDD\x66\x00"
      "\xC7\x46\x60\x40\x03\xD9\x6E\x60\xDF\xE0\x9B\x83\xC4\x70\xCB",
  };
}

Texts SeedsFor(std::string_view door) {
  if (door == "line") return Excerpts(2, "");
  if (door == "program") return Programs();
  if (door == "program_file") return ProgramFiles();
  if (door == "bitmap") return Bitmaps();
  if (door == "metafile") return Metafiles();
  if (door == "library") return {test::ReadFile(test::BuildPath("tests/SAMPLE.DLL"))};
  if (door == "editor") return Sessions();
  if (door == "machine_code") return Routines();
  return {};
}

}  // namespace zem::fuzz
