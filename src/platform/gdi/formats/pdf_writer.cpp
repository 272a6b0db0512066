#include "platform/gdi/formats/pdf_writer.h"

#include <hpdf.h>

#include <vector>

namespace zem::gdi {
namespace {

constexpr float kPointsPerInch = 72;

/// libharu keeps every picture in memory, uncompressed, until the document is saved.
constexpr size_t kMaxHeldBytes = size_t{1} << 30;

struct Picture {
  std::vector<uint8_t> bits;
  int bitsPerPixel;
};

/// Text is mostly black on white, and then needs an eighth of the room.
Picture CutOut(const Surface& surface, Rect area) {
  std::vector<uint8_t> pixels;
  for (int y = area.top; y < area.bottom; ++y) {
    pixels.insert(pixels.end(), surface.Row(y) + area.left, surface.Row(y) + area.right);
  }
  const auto isColored = [](Pixel pixel) { return pixel != kBlackPixel && pixel != kWhitePixel; };
  if (std::any_of(pixels.begin(), pixels.end(), isColored)) return {std::move(pixels), 8};

  std::vector<uint8_t> bits(pixels.size() / 8);
  for (size_t i = 0; i < pixels.size(); ++i) bits[i / 8] |= pixels[i] & 0x80 >> i % 8;
  return {std::move(bits), 1};
}

/// libharu loads raw pictures only as greys or true colours, so the colour space is put in by hand.
void MakeIndexed(HPDF_Image image, const Colors& colors) {
  std::vector<uint8_t> table;
  for (ColorRef color : colors) {
    table.insert(table.end(), {EntryOf(color).red, EntryOf(color).green, EntryOf(color).blue});
  }
  HPDF_Array space = HPDF_Array_New(image->mmgr);
  if (space == nullptr || HPDF_Dict_Add(image, "ColorSpace", space) != HPDF_OK) return;
  HPDF_Array_AddName(space, "Indexed");
  HPDF_Array_AddName(space, "DeviceRGB");
  HPDF_Array_AddNumber(space, kColorCount - 1);
  HPDF_Array_Add(space, HPDF_Binary_New(image->mmgr, table.data(), table.size()));
}

/// Widens the area to whole bytes of a monochrome picture, as far as the surface allows.
Rect RoundedToBytes(Rect area, const Surface& surface) {
  return {area.left & ~7, area.top, std::min((area.right + 7) & ~7, surface.Width() & ~7),
          area.bottom};
}

}  // namespace

PdfWriter::PdfWriter(const std::string& title, Point paper, int dotsPerInch)
    : document_(HPDF_New(nullptr, nullptr)),
      paper_(paper),
      pointsPerDot_(kPointsPerInch / static_cast<float>(dotsPerInch)) {
  if (!IsSound()) return;
  HPDF_SetCompressionMode(document_, HPDF_COMP_ALL);
  HPDF_SetInfoAttr(document_, HPDF_INFO_TITLE, title.c_str());
}

PdfWriter::~PdfWriter() {
  HPDF_Free(document_);
}

bool PdfWriter::IsSound() const {
  return document_ != nullptr && HPDF_GetError(document_) == HPDF_OK && heldBytes_ <= kMaxHeldBytes;
}

bool PdfWriter::AddPage(const Surface& surface, Rect area, Point corner, const Colors& colors) {
  const auto points = [this](int dots) { return static_cast<float>(dots) * pointsPerDot_; };
  const HPDF_Page page = IsSound() ? HPDF_AddPage(document_) : nullptr;
  if (page == nullptr) return false;
  ++pageCount_;
  HPDF_Page_SetWidth(page, points(paper_.x));
  HPDF_Page_SetHeight(page, points(paper_.y));
  area = RoundedToBytes(area, surface);
  if (area.IsEmpty()) return IsSound();

  const Picture picture = CutOut(surface, area);
  heldBytes_ += picture.bits.size();
  // libharu's loader for 1 bit leaks, so those pictures go in as bytes and are then relabelled.
  const HPDF_Image image = HPDF_LoadRawImageFromMem(document_, picture.bits.data(),
                                                    area.Width() * picture.bitsPerPixel / 8,
                                                    area.Height(), HPDF_CS_DEVICE_GRAY, 8);
  if (image == nullptr) return false;
  HPDF_Dict_AddNumber(image, "Width", area.Width());
  HPDF_Dict_AddNumber(image, "BitsPerComponent", picture.bitsPerPixel);
  if (picture.bitsPerPixel == 8) MakeIndexed(image, colors);
  HPDF_Page_DrawImage(page, image, points(corner.x + area.left),
                      points(paper_.y - corner.y - area.bottom), points(area.Width()),
                      points(area.Height()));
  return IsSound();
}

std::optional<std::string> PdfWriter::Finish() {
  if (!IsSound()) return std::nullopt;
  if (pageCount_ == 0) return std::string();
  if (HPDF_SaveToStream(document_) != HPDF_OK) return std::nullopt;
  HPDF_UINT32 size = HPDF_GetStreamSize(document_);
  std::string file(size, '\0');
  HPDF_ReadFromStream(document_, reinterpret_cast<HPDF_BYTE*>(file.data()), &size);
  if (size != file.size()) return std::nullopt;
  return file;
}

}  // namespace zem::gdi
