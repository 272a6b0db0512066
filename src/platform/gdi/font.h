#pragma once

// Fonts. SYSTEM_FONT is proportional and 16 pixels high; SYSTEM_FIXED_FONT and OEM_FIXED_FONT are
// 8 x 16. The faces are "System", "Fixedsys", "Terminal", "Helv", "Tms Rmn" and "Courier", each in
// every size, weight, slant and angle.

#include <functional>
#include <string_view>

#include "platform/base/handles.h"

namespace zem {

#pragma pack(push, 1)
struct LogFont {
  int16_t height = 0;
  int16_t width = 0;
  int16_t escapement = 0;
  int16_t orientation = 0;
  int16_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  /// A name of 32 characters has no zero behind it.
  char faceName[32] = {};

  std::string_view FaceName() const;
  void SetFaceName(std::string_view name);
};
static_assert(sizeof(LogFont) == 50);

struct TextMetrics {
  int16_t height = 0;
  int16_t ascent = 0;
  int16_t descent = 0;
  int16_t internalLeading = 0;
  int16_t externalLeading = 0;
  int16_t aveCharWidth = 0;
  int16_t maxCharWidth = 0;
  int16_t weight = 0;
  uint8_t italic = 0;
  uint8_t underlined = 0;
  uint8_t struckOut = 0;
  uint8_t firstChar = 0;
  uint8_t lastChar = 0;
  uint8_t defaultChar = 0;
  uint8_t breakChar = 0;
  /// Unlike in a LogFont, the lowest bit is set for a font of variable pitch.
  uint8_t pitchAndFamily = 0;
  uint8_t charSet = 0;
  int16_t overhang = 0;
  int16_t digitizedAspectX = 0;
  int16_t digitizedAspectY = 0;
};
static_assert(sizeof(TextMetrics) == 31);
#pragma pack(pop)

FontHandle CreateFontIndirect(const LogFont& font);
FontHandle CreateFont(int height, int width, int escapement, int orientation, int weight,
                      int italic, int underline, int strikeOut, int charSet, int outPrecision,
                      int clipPrecision, int quality, int pitchAndFamily,
                      std::string_view faceName);

/// Calls back with each size of the named face, or with one size of every face if the name is
/// empty, until the answer is 0. Returns the last answer.
int EnumFonts(DcHandle dc, std::string_view faceName,
              const std::function<int(const LogFont&, const TextMetrics&, int type)>& visit);

/// Makes the faces of a font file (FON, TTF and others) known by name. Returns their number.
int AddFontResource(std::string_view fileName);
bool RemoveFontResource(std::string_view fileName);

}  // namespace zem
