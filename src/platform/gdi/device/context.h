#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/gdi/device/coordinates.h"
#include "platform/gdi/device/logical_palette.h"
#include "platform/gdi/device/tools.h"
#include "platform/gdi/raster/canvas.h"
#include "platform/gdi/window_dc.h"

namespace zem::gdi {

class PrintJob;
class Recorder;

inline constexpr int kScreenDotsPerInch = 96;
inline constexpr int kPrinterDotsPerInch = 300;

enum class DcKind : uint8_t { Window, Screen, Memory, Printer, Metafile };

/// All that SaveDC saves.
struct DcState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Palette> palette;
  /// Only in a memory DC.
  std::shared_ptr<Bitmap> bitmap;
  bool paletteInBackground = false;

  ColorRef textColor = Rgb(0, 0, 0);
  ColorRef backColor = Rgb(255, 255, 255);
  int backMode = OPAQUE;
  int mix = R2_COPYPEN;
  int fillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  Point brushOrigin;
  Point position;

  int textAlign = TA_LEFT | TA_TOP;
  int characterExtra = 0;
  int breakExtra = 0;
  int breakCount = 0;
  uint32_t mapperFlags = 0;

  Mapping mapping;
  /// In device coordinates.
  std::optional<Region> clip;
};

/// A device context. One for a metafile keeps its settings like any other, but has no surface: so
/// a drawing function records its call and then carries on, drawing nothing.
class Dc : public ObjectOfKind<Kind::Dc> {
 public:
  explicit Dc(DcKind dcKind, DcTarget target = {});
  ~Dc() override;

  /// Back to the settings of a new DC.
  void Reset();
  void Aim(DcTarget target);
  /// To be called after a change of `state.clip` or `state.bitmap`.
  void UpdateDrawable();

  const DcTarget& Target() const { return target_; }
  /// What is both visible and unclipped, in the surface's coordinates.
  const Region& Drawable() const { return drawable_; }
  Canvas GetCanvas() const { return {target_.surface.get(), drawable_}; }

  Spot Origin() const { return {target_.origin.x, target_.origin.y}; }
  Spot ToSurface(int x, int y) const { return state.mapping.ToDevice(x, y) + Origin(); }
  Spot ToSurface(Point point) const { return ToSurface(point.x, point.y); }
  Box ToSurface(Rect rect) const {
    return Box::Between(ToSurface(rect.left, rect.top), ToSurface(rect.right, rect.bottom));
  }

  int DotsPerInch() const {
    return type == DcKind::Printer ? kPrinterDotsPerInch : kScreenDotsPerInch;
  }
  bool IsMonochrome() const { return state.bitmap && state.bitmap->monochrome; }
  const ColorTable& DeviceColors() const { return colors_; }

  /// The colour with any reference to the palette resolved.
  ColorRef TrueColor(ColorRef color) const;

  Pixel PixelOf(ColorRef color) const {
    const bool isIndex = HighWord(color) == HighWord(PaletteIndex(0));
    return isIndex && !IsMonochrome() ? state.palette->PixelAt(LowWord(color), colors_)
                                      : MatchPixel(color);
  }

  const DcKind type;
  DcState state;
  std::vector<DcState> saved;
  /// Only for a metafile.
  std::unique_ptr<Recorder> recorder;
  /// Only for a printer that can be drawn on.
  std::unique_ptr<PrintJob> job;

 private:
  Pixel MatchPixel(ColorRef color) const;

  const ColorTable& colors_;
  DcTarget target_;
  Region drawable_;
};

inline DcHandle RegisterDc(std::shared_ptr<Dc> dc) {
  return DcHandle(Register(std::move(dc)).value);
}

void RecordCall(Recorder& recorder, int function, std::initializer_list<int> words);

/// Finds the DC, and if it is a metafile's, records the call. `words` are the arguments in their
/// order, of a long the high word first.
inline Dc* BeginCall(DcHandle handle, int function, std::initializer_list<int> words) {
  Dc* dc = Find<Dc>(handle);
  if (dc != nullptr && dc->recorder) [[unlikely]] {
    RecordCall(*dc->recorder, function, words);
  }
  return dc;
}

/// Reads a setting; zero for a bad handle.
template <typename T>
T GetSetting(DcHandle handle, T DcState::*setting) {
  const Dc* dc = Find<Dc>(handle);
  return dc != nullptr ? dc->state.*setting : T{};
}

}  // namespace zem::gdi
