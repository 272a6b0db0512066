#pragma once

// Measuring the texts of menus and controls, in which '&' marks a mnemonic.

#include <string>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace zem::user {

/// So many dialog units make up the average width of a font.
inline constexpr int kUnitsPerCharacter = 4;

/// A DC to measure a font's texts in. The null font is the system's.
class TextMeasurer {
 public:
  explicit TextMeasurer(FontHandle font = {});
  TextMeasurer(const TextMeasurer&) = delete;
  ~TextMeasurer() { DeleteDC(dc_); }

  DcHandle Dc() const { return dc_; }

  // Neither is less than 1.
  int LineHeight() const;
  int AverageWidth() const;

 private:
  DcHandle dc_;
};

int LabelWidth(DcHandle dc, std::string_view label);

/// The label that shows the text as it is, ampersands and all.
std::string AsLabel(std::string_view text);

/// In upper case; 0 if the label has none.
char MnemonicOf(std::string_view label);

}  // namespace zem::user
