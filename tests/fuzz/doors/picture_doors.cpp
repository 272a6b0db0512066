// Bitmap files and metafiles.

#include "fuzz/doors/doors.h"
#include "fuzz/doors/sandbox.h"
#include "graphics/bitmap_file.h"
#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"

namespace zem::fuzz {
namespace {

constexpr int kSheetSize = 64;

/// A small bitmap to draw on. A file of even length meets one of colour.
class Sheet {
 public:
  explicit Sheet(std::string_view file)
      : bitmap_(CreateBitmap(kSheetSize, kSheetSize, 1, file.size() % 2 == 0 ? 8 : 1)),
        dc_(bitmap_) {}
  operator DcHandle() const { return dc_; }

 private:
  OwnedObject bitmap_;
  MemoryDc dc_;
};

/// As a program would that has read the file itself.
void DrawAsDib(DcHandle dc, std::span<const uint8_t> file) {
  constexpr size_t kBitsOffsetField = 10;
  constexpr size_t kFileHeaderBytes = 14;
  if (file.size() < kFileHeaderBytes) return;
  const auto info = file.subspan(kFileHeaderBytes);
  const auto bits =
      file.subspan(std::min<size_t>(Load<uint32_t>(&file[kBitsOffsetField]), file.size()));
  for (const int usage : {DIB_RGB_COLORS, DIB_PAL_COLORS}) {
    DeleteObject(CreateDIBitmap(dc, info, CBM_INIT, bits, info, usage));
    SetDIBitsToDevice(dc, -1, 2, 30, 30, 1, 0, 1, 20, bits, info, usage);
    StretchDIBits(dc, 60, 3, -50, 70, 0, 1, 9, 7, bits, info, usage, SRCINVERT);
  }
}

}  // namespace

void EnterBitmap(std::string_view file) {
  const Sandbox sandbox("");
  sandbox.PutFile("INPUT.BMP", file);
  const Sheet sheet(file);
  const OwnedObject palette(CreatePalette(std::vector<PaletteEntry>(8)));
  SelectPalette(sheet, palette, false);
  DeleteObject(graphics::LoadBitmapFile(sheet, "INPUT.BMP"));
  DrawAsDib(sheet, AsBytes(file));
}

void EnterMetafile(std::string_view file) {
  const Sandbox sandbox("");
  sandbox.PutFile("INPUT.WMF", file);
  const MetafileHandle metafile = GetMetaFile("INPUT.WMF");
  if (!metafile) return;
  const Sheet sheet(file);
  PlayMetaFile(sheet, metafile);

  const DcHandle recorder = CreateMetaFile("COPY.WMF");
  EnumMetaFile(recorder, metafile,
               [&](std::span<GdiHandle> objects, std::span<const uint8_t> record) {
                 PlayMetaFileRecord(recorder, objects, record);
                 return true;
               });
  DeleteMetaFile(CloseMetaFile(recorder));
  DeleteMetaFile(SetMetaFileBits(GetMetaFileBits(metafile)));
}

}  // namespace zem::fuzz
