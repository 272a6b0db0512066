/*
 * Creates palettes, reads and changes their entries, and selects and realises them in DCs. The
 * functions that work on a range of entries share ForEachEntry, which cuts the range to what both
 * table and buffer hold. Those that change a palette look it up through FindOwnPalette, which
 * keeps stock palettes as they are. SelectPalette only stores the palette and whether it is in the
 * background; RealizePalette acts on both later and tells the listener when a foreground palette
 * changed something.
 */
#include "platform/gdi/palette.h"

#include "platform/base/scoped_value.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/device/context.h"
#include "platform/gdi/device/recorder.h"
#include "platform/gdi/window_dc.h"

namespace zem {

using namespace gdi;

namespace {

void (*gPaletteListener)(DcHandle) = nullptr;
// True while the listener runs, so that palettes realised by it count as background ones.
bool gIsTellingListener = false;

constexpr size_t kMaxEntries = 1024;

/// Calls `visit` with the index into a table of `size` entries and the one into a buffer.
template <typename Visit>
int ForEachEntry(size_t size, int first, int count, size_t bufferSize, Visit visit) {
  // `first` may equal the size, which gives an empty range; anything beyond it would make the
  // subtraction below wrap around.
  if (first < 0 || count < 0 || static_cast<size_t>(first) > size) return 0;
  // With 16 entries, first 10, count 20 and a buffer of 8, the limits are 20, 6 and 8, so 6
  // entries are visited.
  const size_t done = std::min({static_cast<size_t>(count), size - first, bufferSize});
  for (size_t i = 0; i < done; ++i) visit(first + i, i);
  return static_cast<int>(done);
}

// For changes only: a stock palette is reported as not found, and so is a null handle, whose value
// is also below the limit.
Palette* FindOwnPalette(PaletteHandle handle) {
  return handle.value >= kStockHandleLimit ? Find<Palette>(handle) : nullptr;
}

}  // namespace

PaletteHandle CreatePalette(std::span<const PaletteEntry> entries) {
  if (entries.empty() || entries.size() > kMaxEntries) return {};
  return Register(std::make_shared<Palette>(entries));
}

bool ResizePalette(PaletteHandle handle, int count) {
  Palette* palette = FindOwnPalette(handle);
  if (palette == nullptr || count < 1 || static_cast<size_t>(count) > kMaxEntries) return false;
  palette->Resize(count);
  return true;
}

int GetPaletteEntries(PaletteHandle handle, int first, int count, std::span<PaletteEntry> entries) {
  const Palette* palette = Find<Palette>(handle);
  if (palette == nullptr) return 0;
  return ForEachEntry(palette->Entries().size(), first, count, entries.size(),
                      [&](size_t index, size_t i) { entries[i] = palette->Entries()[index]; });
}

int SetPaletteEntries(PaletteHandle handle, int first, int count,
                      std::span<const PaletteEntry> entries) {
  Palette* palette = FindOwnPalette(handle);
  if (palette == nullptr) return 0;
  return ForEachEntry(palette->Entries().size(), first, count, entries.size(),
                      [&](size_t index, size_t i) { palette->SetEntry(index, entries[i]); });
}

int AnimatePalette(PaletteHandle handle, int first, int count,
                   std::span<const PaletteEntry> entries) {
  Palette* palette = FindOwnPalette(handle);
  if (palette == nullptr) return 0;
  return ForEachEntry(palette->Entries().size(), first, count, entries.size(),
                      [&](size_t index, size_t i) { palette->Animate(index, entries[i]); });
}

int GetSystemPaletteEntries(DcHandle handle, int first, int count,
                            std::span<PaletteEntry> entries) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return 0;
  return ForEachEntry(kColorCount, first, count, entries.size(), [&](size_t index, size_t i) {
    entries[i] = EntryOf(dc->DeviceColors().All()[index]);
  });
}

PaletteHandle SelectPalette(DcHandle handle, PaletteHandle paletteHandle, bool background) {
  Dc* dc = Find<Dc>(handle);
  Palette* palette = Find<Palette>(paletteHandle);
  if (dc == nullptr || palette == nullptr) return {};
  if (dc->recorder) dc->recorder->Select(*palette);
  dc->state.paletteInBackground = background;
  // The old palette is held by the temporary until its handle has been read, even if the DC was
  // its last owner.
  return std::exchange(dc->state.palette, Share(*palette))->handle;
}

PaletteHandle GetDcPalette(DcHandle handle) {
  const Dc* dc = Find<Dc>(handle);
  // The DC's palette is used unchecked here and in RealizePalette, so a DC must have one at all
  // times.
  return dc != nullptr ? dc->state.palette->handle : PaletteHandle();
}

void SetPaletteListener(void (*listener)(DcHandle)) {
  gPaletteListener = listener;
}

int RealizePalette(DcHandle handle) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr || dc->type == DcKind::Printer) return 0;
  // A recording DC has no colours to change: the call is written down for later playing, and the
  // result is 0.
  if (dc->recorder) {
    dc->recorder->RealizePalette(*dc->state.palette);
    return 0;
  }
  // Without the second condition a listener that realises palettes itself would be called again
  // from within its own call, possibly without end.
  const bool inBackground = dc->state.paletteInBackground || gIsTellingListener;
  const int changed = dc->state.palette->Realize(inBackground);
  if (changed > 0 && !inBackground && gPaletteListener != nullptr) {
    // Resets the flag on leaving the block, after the listener has returned.
    const ScopedValue telling(gIsTellingListener, true);
    gPaletteListener(handle);
  }
  return changed;
}

int GetNearestPaletteIndex(PaletteHandle handle, ColorRef color) {
  const Palette* palette = Find<Palette>(handle);
  return palette != nullptr ? static_cast<int>(palette->NearestIndex(color)) : 0;
}

ColorRef GetNearestColor(DcHandle handle, ColorRef color) {
  const Dc* dc = Find<Dc>(handle);
  // The colour is turned into the pixel that the DC would draw and back again, which yields the
  // colour that really appears.
  return dc != nullptr ? dc->DeviceColors()[dc->PixelOf(color)] : kInvalidColor;
}

int SetSystemPaletteUse(DcHandle dc, int use) {
  if (Find<Dc>(dc) == nullptr || (use != SYSPAL_STATIC && use != SYSPAL_NOSTATIC)) return 0;
  return UseSystemPalette(use);
}

int GetSystemPaletteUse(DcHandle dc) {
  return Find<Dc>(dc) != nullptr ? SystemPaletteUse() : 0;
}

}  // namespace zem
