/*
 * Measures texts in a DC made for one font, and reads and writes the '&' that marks a mnemonic in
 * a label.
 */
#include "platform/user/controls/label.h"

#include "platform/base/constants.h"
#include "platform/user/ansi_strings.h"
#include "platform/user/drawing.h"

namespace zem::user {

TextMeasurer::TextMeasurer(FontHandle font) : dc_(CreateCompatibleDC({})) {
  if (font) SelectObject(dc_, font);
}

int TextMeasurer::LineHeight() const {
  TextMetrics metrics;
  GetTextMetrics(dc_, metrics);
  return std::max<int>(metrics.height, 1);
}

int TextMeasurer::AverageWidth() const {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr int kCount = kLetters.size();
  // Adding half the count rounds to the nearest: an extent of 338 over 52 letters gives 7, not 6.
  return std::max((GetTextExtent(dc_, kLetters).x + kCount / 2) / kCount, 1);
}

int LabelWidth(DcHandle dc, std::string_view label) {
  Rect extent;
  if (!label.empty()) DrawText(dc, label, extent, DT_SINGLELINE | DT_CALCRECT);
  return extent.Width();
}

std::string AsLabel(std::string_view text) {
  std::string label;
  for (const char character : text) label.append(character == '&' ? 2 : 1, character);
  return label;
}

char MnemonicOf(std::string_view label) {
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    // The second index step passes over a doubled ampersand, so "a&&b&c" yields 'C' and not 'B'.
    if (label[i] == '&' && label[++i] != '&') return AnsiUpperChar(label[i]);
  }
  return 0;
}

}  // namespace zem::user
