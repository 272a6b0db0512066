#include "platform/gdi/device/context.h"

#include "platform/gdi/device/print_job.h"
#include "platform/gdi/device/recorder.h"

namespace zem::gdi {
namespace {

constexpr ColorRef kRgbMask = 0x00FFFFFF;

template <typename T>
std::shared_ptr<T> Stock(int index) {
  return Share(*Find<T>(GetStockObject(index)));
}

bool IsPaletteIndex(ColorRef color) {
  return color >> 24 == PaletteIndex(0) >> 24;
}

bool IsPaletteRgb(ColorRef color) {
  return color >> 24 == PaletteRgb(0, 0, 0) >> 24;
}

}  // namespace

Dc::Dc(DcKind dcKind, DcTarget target)
    : type(dcKind),
      colors_(dcKind == DcKind::Printer ? PrinterColors() : ScreenColors()),
      target_(std::move(target)) {
  Reset();
}

Dc::~Dc() = default;

void Dc::Reset() {
  saved.clear();
  state = {.pen = Stock<Pen>(BLACK_PEN),
           .brush = Stock<Brush>(WHITE_BRUSH),
           .font = Stock<Font>(type == DcKind::Printer ? DEVICE_DEFAULT_FONT : SYSTEM_FONT),
           .palette = Stock<Palette>(DEFAULT_PALETTE),
           .bitmap = type == DcKind::Memory ? Share(DefaultBitmap()) : nullptr};
  UpdateDrawable();
}

void Dc::Aim(DcTarget target) {
  target_ = std::move(target);
  UpdateDrawable();
}

void Dc::UpdateDrawable() {
  if (state.bitmap) {
    target_ = {.surface = state.bitmap->surface, .visible = state.bitmap->surface->Bounds()};
  }
  drawable_ = target_.visible;
  if (state.clip) drawable_ &= state.clip->Moved(target_.origin);
}

ColorRef Dc::TrueColor(ColorRef color) const {
  if (IsPaletteIndex(color)) return state.palette->ColorAt(LowWord(color));
  if (IsPaletteRgb(color)) return state.palette->ColorAt(state.palette->NearestIndex(color));
  return color & kRgbMask;
}

Pixel Dc::MatchPixel(ColorRef color) const {
  if (IsMonochrome()) return Brightness(TrueColor(color)) > 128 ? kWhitePixel : kBlackPixel;
  if (IsPaletteRgb(color)) {
    return state.palette->PixelAt(state.palette->NearestIndex(color), colors_);
  }
  return colors_.Nearest(TrueColor(color));
}

}  // namespace zem::gdi
