/*
 * Makes pens and brushes, and selects, describes and deletes drawing objects. The handle table
 * shares ownership of an object with the DCs that have it selected, so an object can outlive its
 * handle. SelectObject branches on the object's kind and swaps it into the DC's state, telling the
 * DC's recorder if there is one. It returns the object swapped out, which a caller can select
 * again later or, like ReplaceObject, delete. Handles below kStockHandleLimit belong to stock
 * objects, which are neither removed nor changed here.
 */
#include "platform/gdi/objects.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/clipping.h"
#include "platform/gdi/device/context.h"
#include "platform/gdi/device/recorder.h"

namespace zem {

using namespace gdi;

namespace {

/// By hatch style; a 1 is the hatching's colour.
constexpr std::array<uint8_t, kPatternSize> kHatches[] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};

// The cast is unchecked, so the caller must have matched the object's kind to T. `selected` must
// not be null, because the handle of the old object is read from it.
template <typename T>
GdiHandle Select(Dc& dc, std::shared_ptr<T>& selected, Object& object) {
  const GdiHandle previous = std::exchange(selected, Share(static_cast<T&>(object)))->handle;
  if (dc.recorder) dc.recorder->Select(object);
  return previous;
}

GdiHandle SelectBitmap(Dc& dc, Object& bitmap) {
  // Only a memory DC draws into a bitmap; for other DCs the null result says that nothing was
  // selected.
  if (dc.type != DcKind::Memory) return {};
  const GdiHandle previous = Select(dc, dc.state.bitmap, bitmap);
  // The DC now has another bitmap to draw on, so what it derives from the bitmap has to be brought
  // up to date.
  dc.UpdateDrawable();
  return previous;
}

template <typename Record>
std::span<const uint8_t> BytesOf(const Record& record) {
  return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

template <typename Record>
int CopyOut(const Record& record, std::span<uint8_t> buffer) {
  // A buffer that is too small gets the beginning of the record, and the result tells how much
  // that was.
  const size_t size = std::min(sizeof record, buffer.size());
  std::copy_n(BytesOf(record).begin(), size, buffer.begin());
  return static_cast<int>(size);
}

BitmapRecord Describe(const Bitmap& bitmap) {
  return {.width = static_cast<int16_t>(bitmap.surface->Width()),
          .height = static_cast<int16_t>(bitmap.surface->Height()),
          .widthBytes = static_cast<int16_t>(bitmap.WidthBytes()),
          .planes = 1,
          .bitsPerPixel = static_cast<uint8_t>(bitmap.BitsPerPixel())};
}

}  // namespace

GdiHandle SelectObject(DcHandle handle, GdiHandle objectHandle) {
  Dc* dc = Find<Dc>(handle);
  Object* object = FindObject(objectHandle.value);
  if (dc == nullptr || object == nullptr) return {};
  switch (object->kind) {
    case Kind::Pen:
      return Select(*dc, dc->state.pen, *object);
    case Kind::Brush:
      return Select(*dc, dc->state.brush, *object);
    case Kind::Font:
      return Select(*dc, dc->state.font, *object);
    case Kind::Bitmap:
      return SelectBitmap(*dc, *object);
    case Kind::Region:
      // SelectClipRgn's result is a number, not a previous object, so it must not be selected
      // again or deleted.
      return GdiHandle(SelectClipRgn(handle, objectHandle));
    default:
      return {};
  }
}

bool DeleteObject(GdiHandle handle) {
  Object* object = FindObject(handle.value);
  // DCs and metafiles live in the same table but are refused here.
  if (object == nullptr || object->kind == Kind::Dc || object->kind == Kind::Metafile) return false;
  if (handle.value >= kStockHandleLimit) Unregister(*object);
  return true;
}

GdiHandle ReplaceObject(DcHandle dc, GdiHandle object) {
  // Without a DC to hold it, it is the new object that would be left over.
  const GdiHandle unused = Find<Dc>(dc) != nullptr ? SelectObject(dc, object) : object;
  DeleteObject(unused);
  return object;
}

int GetObject(GdiHandle handle, int size, std::span<uint8_t> buffer) {
  // A negative size counts as 0, and a size larger than the buffer is cut to it.
  buffer = buffer.first(std::min<size_t>(std::max(size, 0), buffer.size()));
  if (const Pen* pen = Find<Pen>(handle)) return CopyOut(pen->log, buffer);
  if (const Brush* brush = Find<Brush>(handle)) return CopyOut(brush->log, buffer);
  if (const Font* font = Find<Font>(handle)) return CopyOut(font->log, buffer);
  if (const Bitmap* bitmap = Find<Bitmap>(handle)) return CopyOut(Describe(*bitmap), buffer);
  if (const Palette* palette = Find<Palette>(handle)) {
    return CopyOut(static_cast<uint16_t>(palette->Entries().size()), buffer);
  }
  return 0;
}

bool UnrealizeObject(GdiHandle handle) {
  // Brushes are aligned whenever they are used, and palettes realised afresh each time.
  return Find<Brush>(handle) != nullptr || Find<Palette>(handle) != nullptr;
}

int EnumObjects(DcHandle dc, int kind, const std::function<int(std::span<const uint8_t>)>& visit) {
  if (Find<Dc>(dc) == nullptr || (kind != OBJ_PEN && kind != OBJ_BRUSH)) return 0;
  // Every line style but PS_NULL; or the solid brush and every hatch.
  const uint16_t styles = kind == OBJ_PEN ? PS_NULL : 1 + std::size(kHatches);
  int answer = 0;
  for (uint16_t style = 0; style < styles; ++style) {
    for (int i = 0; i < kStaticColorCount; ++i) {
      const ColorRef color = DefaultColors()[StaticPixel(i)];
      const LogPen pen{.style = style, .color = color};
      const LogBrush brush =
          style == 0 ? LogBrush{BS_SOLID, color} : LogBrush{BS_HATCHED, color, LowWord(style - 1)};
      answer = visit(kind == OBJ_PEN ? BytesOf(pen) : BytesOf(brush));
      if (answer == 0) return 0;
    }
  }
  return answer;
}

PenHandle CreatePen(int style, int width, ColorRef color) {
  return CreatePenIndirect(
      {.style = LowWord(style), .width = static_cast<int16_t>(width), .color = color});
}

PenHandle CreatePenIndirect(const LogPen& pen) {
  return Register(std::make_shared<Pen>(pen));
}

PenHandle ReplacePen(DcHandle handle, const LogPen& pen) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return {};
  // A pen that only the table and this DC hold is about to be deleted, so it can be the new one.
  const std::shared_ptr<Pen>& current = dc->state.pen;
  // A third holder, or a recorder that must be told of a new pen, rules out changing the pen in
  // place. So does a stock pen, which every DC may share.
  if (current->handle.value < kStockHandleLimit || current.use_count() > 2 || dc->recorder) {
    return ReplaceObject(handle, CreatePenIndirect(pen));
  }
  current->log = pen;
  return current->handle;
}

BrushHandle CreateSolidBrush(ColorRef color) {
  return Register(std::make_shared<Brush>(LogBrush{BS_SOLID, color}));
}

BrushHandle CreateHatchBrush(int hatch, ColorRef color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return {};
  auto brush = std::make_shared<Brush>(LogBrush{BS_HATCHED, color, LowWord(hatch)});
  // The table marks the hatching with 1 bits, while in a brush 1 bits are the background, so each
  // row is inverted: 0xFF becomes 0x00.
  for (int y = 0; y < kPatternSize; ++y) brush->bits[y] = ~kHatches[hatch][y];
  return Register(std::move(brush));
}

BrushHandle CreatePatternBrush(BitmapHandle handle) {
  const Bitmap* bitmap = Find<Bitmap>(handle);
  if (bitmap == nullptr) return {};
  auto brush = std::make_shared<Brush>(LogBrush{.style = BS_PATTERN, .hatch = handle.value});
  const Surface& pixels = *bitmap->surface;
  for (int y = 0; y < kPatternSize; ++y) {
    for (int x = 0; x < kPatternSize; ++x) {
      // The remainders repeat a bitmap smaller than 8 x 8: with a width of 4, x = 5 reads column
      // 1.
      const Pixel pixel = pixels.Row(y % pixels.Height())[x % pixels.Width()];
      if (bitmap->monochrome) {
        // The leftmost pixel goes into the highest bit; x = 3 uses the mask 0x10. A set pixel must
        // have all eight bits set for this to work in every column.
        brush->bits[y] |= pixel & 0x80 >> x;
      } else {
        // Colours are looked up now, row by row, so the brush depends neither on the bitmap nor on
        // its pixel values afterwards.
        brush->colors.push_back(ScreenColors()[pixel]);
      }
    }
  }
  return Register(std::move(brush));
}

}  // namespace zem
