/*
 * Draws and measures text on a DC and keeps its text settings. TextOut and ExtTextOut write a
 * record first if the DC has a recorder, and then draw through DrawLine, which lays the characters
 * out as a TextLine. The measuring functions take pixel sizes from the DC's face and convert them
 * to logical units. The setters store values in the DC's state, and return 0 when BeginCall yields
 * no DC.
 */
#include "platform/gdi/text.h"

#include "platform/gdi/device/recorder.h"
#include "platform/gdi/fonts/catalog.h"
#include "platform/gdi/fonts/text_line.h"

namespace zem {

using namespace gdi;

namespace {

constexpr int kRectangleOptions = ETO_OPAQUE | ETO_CLIPPED;

// The mapping may reverse the axis, so only the size of its result is used and the sign of
// `pixels` is put back: at one unit per pixel, -5 gives -5 whichever way x runs.
int16_t LogicalWidth(const Dc& dc, int pixels) {
  const int width = Saturate(std::abs(dc.state.mapping.SizeToLogical({pixels, 0}).x));
  return static_cast<int16_t>(pixels < 0 ? -width : width);
}

int16_t LogicalHeight(const Dc& dc, int pixels) {
  return static_cast<int16_t>(Saturate(std::abs(dc.state.mapping.SizeToLogical({0, pixels}).y)));
}

/// Under TA_UPDATECP the current position goes to the text's other end.
void AdvancePosition(Dc& dc, const TextLine& line) {
  // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask for both. Centred text leaves
  // the position alone, and right-aligned text moves it back by the line's width.
  const int horizontal = dc.state.textAlign & TA_CENTER;
  if (horizontal == TA_CENTER) return;
  const Spot step = line.GetFace().Turn(horizontal == TA_RIGHT ? -line.Width() : line.Width(), 0);
  dc.state.position = dc.state.position + Saturate(dc.state.mapping.SizeToLogical(step));
}

void DrawLine(Dc& dc, const Canvas& canvas, Point at, std::string_view text,
              std::span<const int16_t> advances) {
  // Empty text leaves the current position as it is. For other text the position must be read for
  // drawing before AdvancePosition changes it; `at` is ignored under TA_UPDATECP.
  if (text.empty()) return;
  const TextLine line(dc, text, advances);
  const bool atPosition = (dc.state.textAlign & TA_UPDATECP) != 0;
  line.Draw(canvas, dc.ToSurface(atPosition ? dc.state.position : at));
  if (atPosition) AdvancePosition(dc, line);
}

/// A record's count of characters has 15 bits.
std::string_view Recordable(std::string_view text) {
  return text.substr(0, INT16_MAX);
}

}  // namespace

bool TextOut(DcHandle handle, int x, int y, std::string_view text) {
  Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return false;
  if (dc->recorder) {
    // The shortened text is also what is drawn below, so that the record and the drawing agree.
    text = Recordable(text);
    dc->recorder->Write(Record(META_TEXTOUT).Word(text.size()).Text(text).Reversed({x, y}));
  }
  DrawLine(*dc, dc->GetCanvas(), {x, y}, text, {});
  return true;
}

bool ExtTextOut(DcHandle handle, int x, int y, int options, std::optional<Rect> rect,
                std::string_view text, std::span<const int16_t> advances) {
  Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return false;
  // Both options need a rectangle. Without one they are cleared, and this is what allows *rect to
  // be read below wherever an option is set.
  options &= rect ? kRectangleOptions : 0;
  if (dc->recorder) {
    text = Recordable(text);
    Record record(META_EXTTEXTOUT);
    record.Reversed({x, y}).Word(text.size()).Word(options);
    if (options != 0) record.Value(*rect);
    // Advances beyond the last character are left out of the record. There may also be fewer than
    // characters, hence the smaller of the two counts.
    dc->recorder->Write(
        record.Text(text).Array(advances.first(std::min(advances.size(), text.size()))));
  }

  const Canvas canvas = dc->GetCanvas();
  // The background must be filled before the text, or it would cover it.
  if ((options & ETO_OPAQUE) != 0) {
    canvas.Fill(dc->ToSurface(*rect), Ink(dc->PixelOf(dc->state.backColor)));
  }
  // Only the text is confined to the rectangle, by a second canvas whose clip is the drawable
  // region cut to it.
  if ((options & ETO_CLIPPED) != 0) {
    const Region clip = dc->Drawable() & dc->ToSurface(*rect).ClippedTo(canvas.Bounds());
    DrawLine(*dc, Canvas(dc->Target().surface.get(), clip), {x, y}, text, advances);
  } else {
    DrawLine(*dc, canvas, {x, y}, text, advances);
  }
  return true;
}

Point GetTextExtent(DcHandle handle, std::string_view text) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return {};
  const TextLine line(*dc, text);
  return {LogicalWidth(*dc, line.Width()), LogicalHeight(*dc, line.GetFace().Metrics().height)};
}

bool GetTextMetrics(DcHandle handle, TextMetrics& metrics) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return false;
  metrics = FaceOf(*dc).Metrics();
  metrics.height = LogicalHeight(*dc, metrics.height);
  metrics.ascent = LogicalHeight(*dc, metrics.ascent);
  // Taking the difference keeps ascent plus descent equal to height after rounding: a height of 8
  // and an ascent of 6 always leave 2.
  metrics.descent = metrics.height - metrics.ascent;
  metrics.internalLeading = LogicalHeight(*dc, metrics.internalLeading);
  metrics.aveCharWidth = LogicalWidth(*dc, metrics.aveCharWidth);
  metrics.maxCharWidth = LogicalWidth(*dc, metrics.maxCharWidth);
  metrics.underlined = dc->state.font->log.underline != 0;
  metrics.struckOut = dc->state.font->log.strikeOut != 0;
  return true;
}

bool GetCharWidth(DcHandle handle, int first, int last, std::span<int16_t> widths) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr || first < 0 || last < first || last > UINT8_MAX) return false;
  // The range includes both ends, so codes 65 to 90 need 26 entries, one more than last - first.
  // Nothing is written if the buffer is too short.
  if (widths.size() <= static_cast<size_t>(last - first)) return false;
  Face& face = FaceOf(*dc);
  for (int code = first; code <= last; ++code) {
    widths[code - first] = LogicalWidth(*dc, face.Advance(static_cast<char>(code)));
  }
  return true;
}

int GetTextFace(DcHandle handle, int size, std::span<char> buffer) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr || size <= 0 || buffer.empty()) return 0;
  // One byte is kept for the zero. With a size of 5, "Courier" is cut to "Cour" and the result is
  // 4. The check above keeps this subtraction from wrapping around.
  const size_t room = std::min<size_t>(size, buffer.size()) - 1;
  const size_t length = FaceOf(*dc).Request().name.copy(buffer.data(), room);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

int SetTextAlign(DcHandle handle, int flags) {
  Dc* dc = BeginCall(handle, META_SETTEXTALIGN, {flags});
  return dc != nullptr ? std::exchange(dc->state.textAlign, flags) : 0;
}

int GetTextAlign(DcHandle dc) {
  return GetSetting(dc, &DcState::textAlign);
}

int SetTextCharacterExtra(DcHandle handle, int extra) {
  Dc* dc = BeginCall(handle, META_SETTEXTCHAREXTRA, {extra});
  return dc != nullptr ? std::exchange(dc->state.characterExtra, extra) : 0;
}

int GetTextCharacterExtra(DcHandle dc) {
  return GetSetting(dc, &DcState::characterExtra);
}

int SetTextJustification(DcHandle handle, int extra, int breaks) {
  Dc* dc = BeginCall(handle, META_SETTEXTJUSTIFICATION, {extra, breaks});
  // Both values are replaced together, and the result tells only success or failure, not what was
  // set before.
  if (dc == nullptr) return 0;
  dc->state.breakExtra = extra;
  dc->state.breakCount = breaks;
  return 1;
}

uint32_t SetMapperFlags(DcHandle handle, uint32_t flags) {
  Dc* dc = BeginCall(handle, META_SETMAPPERFLAGS, {HighWord(flags), LowWord(flags)});
  return dc != nullptr ? std::exchange(dc->state.mapperFlags, flags) : 0;
}

Point GetAspectRatioFilter(DcHandle handle) {
  const Dc* dc = Find<Dc>(handle);
  // A zero point stands for a bad handle as well as for filtering that is switched off.
  if (dc == nullptr || (dc->state.mapperFlags & ASPECT_FILTERING) == 0) return {};
  return {dc->DotsPerInch(), dc->DotsPerInch()};
}

}  // namespace zem
