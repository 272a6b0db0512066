/*
 * Creates font objects from their descriptions and lists the available fonts. Creation only
 * registers the LogFont, without looking for a face; EnumFonts matches a face for each entry it
 * lists, in order to measure it.
 */
#include "platform/gdi/font.h"

#include "platform/gdi/device/context.h"
#include "platform/gdi/fonts/catalog.h"

namespace zem {

using namespace gdi;

std::string_view LogFont::FaceName() const {
  // The view is bounded by the array, so a name without a zero yields all 32 characters.
  const std::string_view whole(faceName, sizeof faceName);
  return whole.substr(0, whole.find('\0'));
}

void LogFont::SetFaceName(std::string_view name) {
  // Cuts long names and pads short ones with zeros, which also wipes the rest of an earlier name.
  for (size_t i = 0; i < sizeof faceName; ++i) faceName[i] = i < name.size() ? name[i] : '\0';
}

FontHandle CreateFontIndirect(const LogFont& font) {
  return Register(std::make_shared<Font>(font));
}

FontHandle CreateFont(int height, int width, int escapement, int orientation, int weight,
                      int italic, int underline, int strikeOut, int charSet, int outPrecision,
                      int clipPrecision, int quality, int pitchAndFamily,
                      std::string_view faceName) {
  // Narrowing keeps the low bits: a height of -13 survives, but a flag of 256 becomes 0.
  const auto word = [](int value) { return static_cast<int16_t>(value); };
  const auto byte = [](int value) { return static_cast<uint8_t>(value); };
  LogFont font{word(height),        word(width),        word(escapement),    word(orientation),
               word(weight),        byte(italic),       byte(underline),     byte(strikeOut),
               byte(charSet),       byte(outPrecision), byte(clipPrecision), byte(quality),
               byte(pitchAndFamily)};
  font.SetFaceName(faceName);
  return CreateFontIndirect(font);
}

int EnumFonts(DcHandle dc, std::string_view faceName,
              const std::function<int(const LogFont&, const TextMetrics&, int type)>& visit) {
  if (Find<Dc>(dc) == nullptr) return 0;
  int answer = 1;
  for (LogFont font : ListFonts(faceName)) {
    // A width of 0 leaves the width open; the measured average then goes into the copy passed on.
    const TextMetrics metrics = MatchFace(font, {0, font.height})->Metrics();
    font.width = metrics.aveCharWidth;
    answer = visit(font, metrics, RASTER_FONTTYPE);
    if (answer == 0) break;
  }
  return answer;
}

}  // namespace zem
