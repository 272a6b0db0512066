/*
 * Copies and fills blocks of pixels between device contexts. ToSurface turns a logical block into
 * surface units by its own context's mapping, and PlanTransfer joins target, source, operation and
 * brush pattern into a Transfer. StretchBlt is the centre: BitBlt calls it with equal sizes, and
 * operations without a source go on to PatBlt. With a recorder on the target, the source's pixels
 * are stored in a record instead of being drawn.
 */
#include "platform/gdi/blit.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/device/blit_source.h"
#include "platform/gdi/device/inks.h"
#include "platform/gdi/device/recorder.h"
#include "platform/gdi/formats/dib_writer.h"
#include "platform/gdi/text.h"

namespace zem {
namespace gdi {

SurfaceBlock ToSurface(const Dc& dc, Block block) {
  const Mapping& mapping = dc.state.mapping;
  // The far corner may lie beyond 16 bits, so it is measured from the window's origin.
  const Spot near{block.corner.x - mapping.windowOrigin.x, block.corner.y - mapping.windowOrigin.y};
  // Both corners are scaled and then subtracted, instead of scaling the size alone. The lengths of
  // touching blocks thus add up to that of the whole, with no gap or overlap from rounding.
  // Lengths keep their sign.
  const Spot size =
      mapping.SizeToDevice(near + Spot{block.size.x, block.size.y}) - mapping.SizeToDevice(near);
  const Spot corner = dc.ToSurface(block.corner);
  return {{corner.x, size.x}, {corner.y, size.y}};
}

// The target is in logical units, but the source must already be in surface units. No plan means
// that the operation needs a pattern and the brush gives none; the callers then draw nothing and
// still report success.
std::optional<Transfer> PlanTransfer(const Dc& dc, Block target, SurfaceBlock source,
                                     uint32_t code) {
  const RasterOperation operation(code);
  const std::optional<Tile> pattern =
      operation.UsesPattern() ? TileOf(dc, *dc.state.brush) : Tile();
  if (!pattern) return std::nullopt;
  const SurfaceBlock to = ToSurface(dc, target);
  return Transfer{to.x, to.y, source.x, source.y, operation, *pattern};
}

}  // namespace gdi

using namespace gdi;

namespace {

Box BoxOf(SurfaceBlock block) {
  return Box::Between({block.x.start, block.y.start},
                      {block.x.start + block.x.length, block.y.start + block.y.length});
}

// The map is indexed by the source's pixel and gives the target's. No map means that the pixels
// can be copied as they are.
std::optional<PixelMap> ColorChange(const Dc& from, const Dc& to) {
  PixelMap map;
  if (from.IsMonochrome() && !to.IsMonochrome()) {
    // From monochrome to colour, black takes the target's text colour and the rest its background
    // colour.
    map.fill(to.PixelOf(to.state.backColor));
    map[kBlackPixel] = to.PixelOf(to.state.textColor);
  } else if (to.IsMonochrome() && !from.IsMonochrome()) {
    // From colour to monochrome, only the source's background colour becomes white.
    map.fill(kBlackPixel);
    // The background is looked up among the source's colours, since the map is indexed by them.
    map[from.PixelOf(from.state.backColor)] = kWhitePixel;
  } else if (&from.DeviceColors() != &to.DeviceColors()) {
    for (int i = 0; i < kColorCount; ++i)
      map[i] = to.DeviceColors().Nearest(from.DeviceColors()[i]);
  } else {
    return std::nullopt;
  }
  return map;
}

/// Colours are never merged when shrinking: their indices combined would be any colour at all.
std::optional<Pixel> DominantPixel(const Dc& from, const Dc& to) {
  if (!from.IsMonochrome() || to.state.stretchMode == COLORONCOLOR) return std::nullopt;
  // The pixel that wins when several shrink to one; the target's stretch mode decides.
  return to.state.stretchMode == BLACKONWHITE ? kBlackPixel : kWhitePixel;
}

/// Records the source's pixels as a DIB.
bool RecordTransfer(Recorder& recorder, Block target, const Dc& source, SurfaceBlock from,
                    uint32_t operation) {
  const Box box = BoxOf(from);
  // Checked before the surface is allocated, as the sides come from the caller.
  if (!IsSaneBitmapSize(box.Width(), box.Height())) return false;
  // A block may reach beyond the source's surface. Only the part inside is copied, and the rest
  // stays white.
  Surface pixels(box.Width(), box.Height(), kWhitePixel);
  const Rect present = box.ClippedTo(source.Target().surface->Bounds());
  pixels.Copy({present.left - box.left, present.top - box.top}, *source.Target().surface, present);

  // A block with a negative length starts at its far edge: one from 30 with length -10 covers 20
  // to 30 and starts at 10 in the DIB. The sign is kept, so the mirroring survives in the record.
  const Block inDib{{from.x.start - box.left, from.y.start - box.top},
                    {from.x.length, from.y.length}};
  Record record(META_DIBSTRETCHBLT);
  record.Value(operation);
  // The source block goes before the target, each as height, width, y, x. The target stays in
  // logical units, to be mapped on playback.
  for (Block block : {inDib, target}) {
    record.Reversed({block.corner.x, block.corner.y, block.size.x, block.size.y});
  }
  recorder.Write(record.Text(PackDib(pixels, source.IsMonochrome(), source.DeviceColors().All())));
  return true;
}

}  // namespace

bool PatBlt(DcHandle handle, int x, int y, int width, int height, uint32_t code) {
  // There is no source to read from here, so such an operation is refused before anything is
  // recorded or drawn.
  if (RasterOperation(code).UsesSource()) return false;
  const Dc* dc =
      BeginCall(handle, META_PATBLT, {x, y, width, height, HighWord(code), LowWord(code)});
  if (dc == nullptr) return false;
  if (const auto plan = PlanTransfer(*dc, {{x, y}, {width, height}}, {}, code)) {
    dc->GetCanvas().Fill(BoxOf({plan->targetX, plan->targetY}),
                         Ink(plan->pattern, plan->operation.AsMix()));
  }
  return true;
}

bool BitBlt(DcHandle dc, int x, int y, int width, int height, DcHandle source, int sourceX,
            int sourceY, uint32_t operation) {
  // The equal sizes are logical ones. If the two contexts map differently, the pixels are still
  // stretched.
  return StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, width, height, operation);
}

bool StretchBlt(DcHandle handle, int x, int y, int width, int height, DcHandle sourceHandle,
                int sourceX, int sourceY, int sourceWidth, int sourceHeight, uint32_t operation) {
  // The source handle is not looked at in this case, so it may be null.
  if (!RasterOperation(operation).UsesSource())
    return PatBlt(handle, x, y, width, height, operation);
  const Dc* dc = Find<Dc>(handle);
  const Dc* source = Find<Dc>(sourceHandle);
  if (dc == nullptr || source == nullptr || !source->Target().surface) return false;

  const Block target{{x, y}, {width, height}};
  // Measured by the source's own mapping, not the target's.
  const SurfaceBlock from = ToSurface(*source, {{sourceX, sourceY}, {sourceWidth, sourceHeight}});
  // Must come before the plan: a recorded call stores pixels and draws nothing.
  if (dc->recorder) return RecordTransfer(*dc->recorder, target, *source, from, operation);
  if (std::optional<Transfer> plan = PlanTransfer(*dc, target, from, operation)) {
    plan->colors = ColorChange(*source, *dc);
    plan->dominant = DominantPixel(*source, *dc);
    TransferPixels(dc->GetCanvas(), *source->Target().surface, *plan);
  }
  return true;
}

bool FillSolidRect(DcHandle dc, const Rect& rect, ColorRef color) {
  const ColorRef previous = SetBkColor(dc, color);
  // An opaque text call without text fills the rectangle with the background colour, which is
  // borrowed for this and put back afterwards. An empty rectangle counts as filled.
  const bool filled = rect.IsEmpty() || ExtTextOut(dc, 0, 0, ETO_OPAQUE, rect, {});
  SetBkColor(dc, previous);
  return filled;
}

}  // namespace zem
