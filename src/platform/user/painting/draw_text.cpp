// Text with lines, tabs and mnemonics.

#include <string>
#include <vector>

#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"
#include "platform/user/drawing.h"

namespace zem {
namespace {

constexpr int kCharactersPerTab = 8;
constexpr size_t kNone = std::string_view::npos;

TextMetrics MetricsOf(DcHandle dc) {
  TextMetrics metrics;
  GetTextMetrics(dc, metrics);
  return metrics;
}

/// 1, or -1 under a mapping whose y grows upwards.
int DownwardsIn(DcHandle dc) {
  // Two negative extents cancel out; y is turned round only when the signs differ.
  return (GetWindowExt(dc).y < 0) == (GetViewportExt(dc).y < 0) ? 1 : -1;
}

/// Measured from the origin of the tabs.
struct TabStops {
  std::span<const int16_t> stops;
  int interval;  ///< Beyond the last stop.

  int After(int x) const {
    // Takes the first stop beyond x in the order given, so the stops are expected to ascend.
    for (const int stop : stops) {
      if (stop > x) return stop;
    }
    const int step = std::max(interval, 1);
    // Gives the next multiple of step strictly beyond x, counted from the origin and not from the
    // last stop. With step 8, 12 gives 16 and 8 also gives 16. Adding step before the second
    // remainder serves negative x: -3 gives 0.
    return x - (x % step + step) % step + step;
  }
};

TabStops TabStopsOf(DcHandle dc, std::span<const int16_t> stops) {
  // A single positive stop is a spacing: 40 means stops at 40, 80, 120 and so on.
  if (stops.size() == 1 && stops[0] > 0) return {{}, stops[0]};
  return {stops, kCharactersPerTab * MetricsOf(dc).aveCharWidth};
}

/// Calls `visit(x, piece, next)` for the pieces between tabs, and returns where the text ends.
int WalkTabbed(DcHandle dc, std::string_view text, int x, const TabStops& tabs, auto visit) {
  for (;;) {
    const size_t tab = text.find('\t');
    const std::string_view piece = text.substr(0, tab);
    const int end = x + GetTextExtent(dc, piece).x;
    const int next = std::min<int>(tab == kNone ? end : tabs.After(end), INT16_MAX);
    // Empty pieces are visited too, as between two tabs in a row or after a tab that ends the
    // text.
    visit(x, piece, next);
    if (tab == kNone) return next;
    x = next;
    text.remove_prefix(tab + 1);
  }
}

/// A line as it is shown, without its ampersands.
struct Line {
  std::string text;
  size_t mnemonic = kNone;
};

// A doubled ampersand shows one, a single one marks the character after it, and one at the very
// end is dropped. The last mark wins: "&Save && E&xit" becomes "Save & Exit" with mnemonic 8, the
// x.
Line StripPrefixes(std::string_view text) {
  Line line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (++i == text.size()) break;
      if (text[i] != '&') line.mnemonic = line.text.size();
    }
    line.text += text[i];
  }
  return line;
}

// Measures, splits and draws under one set of flags. The metrics are read once on construction, so
// the DC's font and mapping must stay the same while it lives.
class TextFormatter {
 public:
  TextFormatter(DcHandle dc, uint16_t format)
      : dc_(dc), metrics_(MetricsOf(dc)), format_(format), down_(DownwardsIn(dc)) {
    int tabCharacters = kCharactersPerTab;
    if (Has(DT_TABSTOP)) {
      // The high byte is then the count, and no flags.
      if (format >> 8 != 0) tabCharacters = format >> 8;
      // Without this the count would be read as flags: a count of 4 has the same bit as
      // DT_CALCRECT.
      format_ &= 0xFF;
    }
    tabs_.interval = tabCharacters * metrics_.aveCharWidth;
  }

  bool Has(int flag) const { return (format_ & flag) != 0; }

  int LineHeight() const {
    return metrics_.height + (Has(DT_EXTERNALLEADING) ? metrics_.externalLeading : 0);
  }

  int Width(std::string_view text) const {
    if (!Has(DT_EXPANDTABS)) return GetTextExtent(dc_, text).x;
    return WalkTabbed(dc_, text, 0, tabs_, [](int, std::string_view, int) {});
  }

  std::vector<Line> Split(std::string_view text, int width) const {
    // Line breaks in the text are not looked for here.
    if (Has(DT_SINGLELINE)) return {Shown(text)};
    std::vector<Line> lines;
    while (!text.empty()) {
      const size_t end = std::min(text.find_first_of("\r\n"), text.size());
      Wrap(text.substr(0, end), width, lines);
      text.remove_prefix(end);
      // Either order of the two characters is one break, while "\n\n" is two with an empty line
      // between. A break at the end of the text adds no line.
      const bool isPair = text.starts_with("\r\n") || text.starts_with("\n\r");
      text.remove_prefix(isPair ? 2 : !text.empty());
    }
    return lines;
  }

  void Draw(const Line& line, Rect rect, int y) const {
    // This is negative for a line wider than the rectangle; centred text then sticks out on both
    // sides.
    const int spare = rect.Width() - Width(line.text);
    const int x = rect.left + (Has(DT_CENTER) ? spare / 2 : Has(DT_RIGHT) ? spare : 0);
    const auto drawPiece = [&](int offset, std::string_view piece, int) {
      ExtTextOut(dc_, x + offset, y, Has(DT_NOCLIP) ? 0 : ETO_CLIPPED, rect, piece);
    };
    if (Has(DT_EXPANDTABS)) {
      WalkTabbed(dc_, line.text, 0, tabs_, drawPiece);
    } else {
      drawPiece(0, line.text, 0);
    }
    if (line.mnemonic == kNone) return;
    // The underline goes one row below the baseline row but stays within the character cell:
    // ascent 13 and height 16 give row 14, ascent 15 gives row 15.
    const int row = y + down_ * std::min(metrics_.ascent + 1, metrics_.height - 1);
    const std::string_view text = line.text;
    const Rect underline(x + Width(text.substr(0, line.mnemonic)), row,
                         x + Width(text.substr(0, line.mnemonic + 1)), row + 1);
    // When y grows upwards, top is the larger value, and the intersection needs them in ascending
    // order. The rectangle is a copy, so the caller's is untouched.
    if (down_ < 0) std::swap(rect.top, rect.bottom);
    FillSolidRect(dc_, Has(DT_NOCLIP) ? underline : underline.Intersected(rect), GetTextColor(dc_));
  }

 private:
  Line Shown(std::string_view text) const {
    return Has(DT_NOPREFIX) ? Line{std::string(text)} : StripPrefixes(text);
  }

  /// Whole words, as many as fit, and the first even if it does not.
  size_t FittingLength(std::string_view text, int width) const {
    size_t length = 0;
    while (length < text.size()) {
      // The end of the next word, including the spaces before it. If only spaces are left, both
      // searches find nothing and the whole text is taken.
      const size_t end = std::min(text.find(' ', text.find_first_not_of(' ', length)), text.size());
      // The width is measured without ampersands, as the line will be shown. Accepting the first
      // word unmeasured keeps the length above 0, or Wrap would never finish.
      if (length > 0 && Width(Shown(text.substr(0, end)).text) > width) break;
      length = end;
    }
    return length;
  }

  void Wrap(std::string_view text, int width, std::vector<Line>& lines) const {
    // The body runs once even for empty text, which is how a blank line gets its entry.
    do {
      const size_t length = Has(DT_WORDBREAK) ? FittingLength(text, width) : text.size();
      lines.push_back(Shown(text.substr(0, length)));
      // Spaces at the break belong to neither line: "one two" broken after "one" continues with
      // "two".
      text.remove_prefix(std::min(text.find_first_not_of(' ', length), text.size()));
    } while (!text.empty());
  }

  DcHandle dc_;
  TextMetrics metrics_;
  uint16_t format_;
  int down_;
  TabStops tabs_{};
};

}  // namespace

int DrawText(DcHandle dc, std::string_view text, Rect& rect, uint16_t format) {
  const TextFormatter formatter(dc, format);
  const std::vector<Line> lines = formatter.Split(text.substr(0, UINT16_MAX), rect.Width());
  const int lineHeight = formatter.LineHeight();
  const auto height =
      static_cast<int>(std::min<int64_t>(std::ssize(lines) * lineHeight, INT16_MAX));
  const int down = DownwardsIn(dc);
  if (formatter.Has(DT_CALCRECT)) {
    int width = 0;
    for (const Line& line : lines) width = std::max(width, formatter.Width(line.text));
    // Left and top stay, and the height is negative when y grows upwards.
    rect = Rect::At(rect.left, rect.top, width, down * height);
    return height;
  }

  // Room and depth count downwards from the top, so they are positive under either mapping.
  const int room = down * rect.Height();
  int depth = 0;
  if (formatter.Has(DT_SINGLELINE)) {
    const int spare = room - height;
    depth = formatter.Has(DT_VCENTER) ? spare / 2 : formatter.Has(DT_BOTTOM) ? spare : 0;
  }
  // Taken before the loop changes depth, so the result also counts lines that are not drawn.
  const int bottom = depth + height;
  for (const Line& line : lines) {
    // With DT_NOCLIP lines go on past the rectangle, but only as far as 16-bit coordinates reach.
    if (depth >= (formatter.Has(DT_NOCLIP) ? INT16_MAX - down * rect.top : room)) break;
    formatter.Draw(line, rect, rect.top + down * depth);
    depth += lineHeight;
  }
  return bottom;
}

uint32_t TabbedTextOut(DcHandle dc, int x, int y, std::string_view text,
                       std::span<const int16_t> tabStops, int tabOrigin) {
  const int height = MetricsOf(dc).height;
  const int bottom = y + DownwardsIn(dc) * height;
  const int options = GetBkMode(dc) == OPAQUE ? ETO_OPAQUE : 0;
  // Positions are counted from the tab origin, so they start below zero when x lies left of it.
  const int end = WalkTabbed(dc, text, x - tabOrigin, TabStopsOf(dc, tabStops),
                             [&](int from, std::string_view piece, int to) {
                               // The cell reaches to the next tab stop, so opaque text also fills
                               // the gap the tab leaves.
                               const Rect cell(tabOrigin + from, y, tabOrigin + to, bottom);
                               ExtTextOut(dc, cell.left, y, options, cell, piece);
                             });
  return Point(tabOrigin + end - x, height).Pack();
}

uint32_t GetTabbedTextExtent(DcHandle dc, std::string_view text,
                             std::span<const int16_t> tabStops) {
  const int width =
      WalkTabbed(dc, text, 0, TabStopsOf(dc, tabStops), [](int, std::string_view, int) {});
  return Point(width, MetricsOf(dc).height).Pack();
}

}  // namespace zem
