/*
 * Opens font files through FreeType, fits them to the height that a FaceRequest asks for, and
 * turns characters into horizontal runs of pixels. The constructor must choose a size before it
 * measures, as the widths in the metrics come from the same cached Advance that callers use.
 * Measure and Render both go through Load, which fills the face's single glyph slot, so each has
 * to read the slot before another character is loaded.
 */
#include "platform/gdi/fonts/face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <numbers>

#include "platform/gdi/device/context.h"

namespace zem::gdi {
namespace {

constexpr int kRightAngle = 900;
constexpr int kMaxEmPixels = 4096;
/// A character that stands for the average when widths are compared.
constexpr char kAverageCharacter = 'x';
constexpr uint8_t kVariablePitchBit = 1;

constexpr std::u16string_view kOemBelowBlank = u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u16string_view kOemUpperHalf =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// Both tables are indexed without a bounds check, so neither may be a character short.
static_assert(kOemBelowBlank.size() == ' ' && kOemUpperHalf.size() == 0x80);

char32_t OemToUnicode(uint8_t code) {
  if (code < ' ') return kOemBelowBlank[code];
  return code < 0x80 ? code : kOemUpperHalf[code - 0x80];
}

/// Null if the file is no font.
FT_Face Open(const FaceFile& file) {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  FT_Face face = nullptr;
  const auto size = static_cast<FT_Long>(file.bytes.size());
  // FreeType reads from these bytes for as long as the face lives, so they must outlast it.
  if (FT_New_Memory_Face(library, file.bytes.data(), size, file.index, &face) != 0) return nullptr;
  if (face->charmap == nullptr && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
  return face;
}

int WholePixels(FT_Pos sixtyFourths) {
  // Rounds to the nearest pixel: 100 gives (100 + 32) >> 6 = 2. The limits keep the result within
  // the int16_t that Advance caches.
  return static_cast<int>(
      std::clamp<FT_Pos>((sixtyFourths + 32) >> 6, -INT16_MAX / 2, INT16_MAX / 2));
}

double Radians(int tenthsOfDegree) {
  return tenthsOfDegree * std::numbers::pi / (2 * kRightAngle);
}

FT_Matrix Rotation(int angle) {
  const auto fixed = [](double value) { return std::lround(value * 0x10000); };
  const FT_Fixed cosine = fixed(std::cos(Radians(angle)));
  const FT_Fixed sine = fixed(std::sin(Radians(angle)));
  return {cosine, -sine, sine, cosine};
}

/// Rows outside `rows` are pressed into its first or last.
Glyph TraceRuns(const FT_GlyphSlotRec& slot, Span rows) {
  const FT_Bitmap& bitmap = slot.bitmap;
  const int width = static_cast<int>(bitmap.width);
  Glyph glyph;
  Rect bounds;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const uint8_t* bits = bitmap.buffer + ptrdiff_t{row} * bitmap.pitch;
    // bitmap_top counts upwards from the base line, while y grows downwards: with a bitmap_top of
    // 10, row 0 is at y = -10, or at -8 if `rows` begins there.
    const int y = std::clamp(row - slot.bitmap_top, rows.left, rows.right - 1);
    for (int x = 0; x < width; ++x) {
      // A clear pixel leaves x at `first` and the run empty. After a set run x rests on the clear
      // pixel behind it, which the outer loop may step over: the bits 01110000 give the run from 1
      // to 4.
      const int first = x;
      while (x < width && (bits[x / 8] & 0x80 >> x % 8) != 0) ++x;
      const Rect run(slot.bitmap_left + first, y, slot.bitmap_left + x, y + 1);
      if (run.IsEmpty()) continue;
      glyph.runs.push_back({run.top, run.left, run.right});
      bounds = bounds.United(run);
    }
  }
  glyph.bounds = Box::Of(bounds);
  return glyph;
}

}  // namespace

std::optional<FaceTraits> InspectFace(const FaceFile& file) {
  const std::unique_ptr<FT_FaceRec, decltype(&FT_Done_Face)> face(Open(file), FT_Done_Face);
  if (!face || face->family_name == nullptr) return std::nullopt;
  if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes < 1) return std::nullopt;
  return FaceTraits{.name = face->family_name,
                    .faceCount = static_cast<int>(face->num_faces),
                    .bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                    .italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0,
                    .fixedPitch = FT_IS_FIXED_WIDTH(face),
                    .height = FT_IS_SCALABLE(face) ? 0 : face->available_sizes[0].height};
}

Face::Face(FaceRequest request) : request_(std::move(request)), face_(Open(request_.file)) {
  // -1 marks a width as not yet measured, so this has to precede the first Advance.
  advances_.fill(-1);
  // This tiny cell remains if the file cannot be opened or its bitmap size cannot be selected.
  SetCell(1, 0, 1);
  if (face_ != nullptr) {
    FT_IS_SCALABLE(face_) ? SizeOutlines() : SizeBitmaps();
    metrics_.weight = (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? FW_BOLD : FW_NORMAL;
    metrics_.italic = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  }
  metrics_.aveCharWidth = std::max(Advance(kAverageCharacter), 1);
  metrics_.maxCharWidth = std::max({Advance('W'), Advance('@'), Advance('\xC6'), 1});
  metrics_.firstChar = request_.oem ? 1 : ' ';
  metrics_.lastChar = UINT8_MAX;
  metrics_.defaultChar = metrics_.breakChar = ' ';
  metrics_.pitchAndFamily =
      request_.family | (Advance('i') != Advance('W') ? kVariablePitchBit : 0);
  metrics_.charSet = request_.oem ? OEM_CHARSET : ANSI_CHARSET;
  metrics_.digitizedAspectX = metrics_.digitizedAspectY = kScreenDotsPerInch;
}

Face::~Face() {
  FT_Done_Face(face_);
}

void Face::SetCell(int ascent, int descent, int characterHeight) {
  metrics_.ascent = std::clamp(ascent, 1, kMaxEmPixels);
  metrics_.descent = std::clamp(descent, 0, kMaxEmPixels);
  metrics_.height = metrics_.ascent + metrics_.descent;
  metrics_.internalLeading = std::max(metrics_.height - characterHeight, 0);
}

void Face::SizeBitmaps() {
  if (FT_Select_Size(face_, 0) != 0) return;
  const FT_Size_Metrics& size = face_->size->metrics;
  const int ascent = WholePixels(size.ascender);
  const int descent = WholePixels(-size.descender);
  // Spare height is split around the bitmap, the odd pixel going above: 15 pixels in a cell of 20
  // get 3 above and 2 below. A negative request adds none.
  const int padding = std::max(request_.height - ascent - descent, 0);
  SetCell(ascent + (padding + 1) / 2, descent + padding / 2, size.y_ppem);
}

void Face::SizeOutlines() {
  const int em = std::max<int>(face_->units_per_EM, 1);
  const int cell = std::max(face_->ascender - face_->descender, 1);
  // A positive request is the cell height, a negative one the em height. With an em of 1000 units,
  // an ascender of 900 and a descender of -300, requests of 24 and -20 both give a cell of 24 and
  // an em of 20.
  const int height = request_.height > 0 ? request_.height : Scale(-request_.height, cell, em);
  const int emHeight =
      std::clamp(request_.height > 0 ? Scale(height, em, cell) : -request_.height, 1, kMaxEmPixels);
  const int ascent = Scale(height, face_->ascender, cell);
  SetCell(ascent, height - ascent, emHeight);

  int emWidth = emHeight;
  // Unscaled loading gives font units and needs no size yet. If the character is 500 of 1000 units
  // wide, a request for 8 pixels needs an em width of 16.
  if (request_.width != 0 && FT_Load_Char(face_, kAverageCharacter, FT_LOAD_NO_SCALE) == 0) {
    const int natural = std::max(static_cast<int>(face_->glyph->advance.x), 1);
    emWidth = std::clamp(Scale(request_.width, em, natural), 1, kMaxEmPixels);
  }
  FT_Set_Pixel_Sizes(face_, emWidth, emHeight);
}

/// A character that the face lacks, as it does the control codes, is a blank.
bool Face::Load(char character, bool hinted) {
  if (face_ == nullptr) return false;
  const char32_t code = request_.oem ? OemToUnicode(character) : static_cast<uint8_t>(character);
  FT_UInt index = code < U' ' ? 0 : FT_Get_Char_Index(face_, code);
  if (index == 0) index = FT_Get_Char_Index(face_, U' ');
  return FT_Load_Glyph(face_, index, hinted ? FT_LOAD_TARGET_MONO : FT_LOAD_NO_HINTING) == 0;
}

// Widths are taken unrotated and hinted at any angle, since TextLine turns the distances itself. A
// failure gives 0, not -1, or Advance would try again at each use.
int16_t Face::Measure(char character) {
  return Load(character, true) ? std::max(WholePixels(face_->glyph->advance.x), 0) : 0;
}

Glyph Face::Render(char character) {
  // Hinting fits outlines to the pixel grid, which only turns by right angles preserve.
  if (!Load(character, request_.angle % kRightAngle == 0)) return {};
  FT_GlyphSlotRec& slot = *face_->glyph;
  if (request_.angle != 0 && slot.format == FT_GLYPH_FORMAT_OUTLINE) {
    const FT_Matrix rotation = Rotation(request_.angle);
    FT_Outline_Transform(&slot.outline, &rotation);
  }
  if (FT_Render_Glyph(&slot, FT_RENDER_MODE_MONO) != 0) return {};
  if (slot.bitmap.pixel_mode != FT_PIXEL_MODE_MONO || slot.bitmap.pitch < 0) return {};

  // An accent that rose above its cell would be left behind when the line is written over.
  return TraceRuns(slot, request_.angle == 0 ? Span{-metrics_.ascent, metrics_.descent}
                                             : Span{INT16_MIN, INT16_MAX});
}

// As y grows downwards, at an angle of 900 a point 10 along and 5 below lands at (5, -10): the
// text climbs and its underside faces right.
Spot Face::TurnByAngle(int along, int below) const {
  const double cosine = std::cos(Radians(request_.angle));
  const double sine = std::sin(Radians(request_.angle));
  return {static_cast<int>(std::lround(along * cosine + below * sine)),
          static_cast<int>(std::lround(below * cosine - along * sine))};
}

}  // namespace zem::gdi
