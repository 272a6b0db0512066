#pragma once

// Pens and brushes, and what all drawing objects have in common.

#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

#pragma pack(push, 1)
struct LogPen {
  uint16_t style = 0;
  int16_t width = 0;
  int16_t unused = 0;
  ColorRef color = 0;
};
static_assert(sizeof(LogPen) == 10);

struct LogBrush {
  uint16_t style = 0;
  ColorRef color = 0;
  /// The hatch style, or the handle of the pattern's bitmap or packed DIB.
  uint16_t hatch = 0;
};
static_assert(sizeof(LogBrush) == 8);
#pragma pack(pop)

/// Stock objects have handles below this. The handle of a stock font is its stock number.
inline constexpr uint16_t kStockHandleLimit = 33;

GdiHandle GetStockObject(int index);

/// Returns the object that it replaces; for a region, what SelectClipRgn returns.
GdiHandle SelectObject(DcHandle dc, GdiHandle object);

/// The handle ends at once, but a DC that has the object selected keeps drawing with it. Deleting
/// a stock object succeeds and does nothing.
bool DeleteObject(GdiHandle object);

/// Selects a new pen, brush or font, and deletes the one it replaces. Returns `object`.
GdiHandle ReplaceObject(DcHandle dc, GdiHandle object);

/// Fills in at most `size` bytes of the object's LogPen, LogBrush, LogFont or BitmapRecord, or of
/// a palette's number of entries. Returns the number of bytes.
int GetObject(GdiHandle object, int size, std::span<uint8_t> buffer);

template <typename Record>
std::optional<Record> GetObjectAs(GdiHandle object) {
  uint8_t bytes[sizeof(Record) + 1];
  if (GetObject(object, sizeof bytes, bytes) != sizeof(Record)) return std::nullopt;
  return Load<Record>(bytes);
}

bool UnrealizeObject(GdiHandle object);

/// Calls back with the bytes of a LogPen (OBJ_PEN) or LogBrush (OBJ_BRUSH) for each kind that the
/// device has, until the answer is 0. Returns the last answer.
int EnumObjects(DcHandle dc, int kind, const std::function<int(std::span<const uint8_t>)>& visit);

PenHandle CreatePen(int style, int width, ColorRef color);
PenHandle CreatePenIndirect(const LogPen& pen);

/// ReplaceObject with a new pen, in a fraction of the time.
PenHandle ReplacePen(DcHandle dc, const LogPen& pen);

BrushHandle CreateSolidBrush(ColorRef color);
BrushHandle CreateHatchBrush(int hatch, ColorRef color);
/// Copies the top left 8 x 8 pixels. In a monochrome pattern 0 bits take the text colour and 1 bits
/// the background colour.
BrushHandle CreatePatternBrush(BitmapHandle bitmap);
BrushHandle CreateDIBPatternBrush(MemoryHandle packedDib, int usage);
BrushHandle CreateBrushIndirect(const LogBrush& brush);

/// The number of objects, DCs and metafiles alive, without the stock objects.
int CountGdiObjects();

/// Deletes its object when it goes.
class OwnedObject {
 public:
  OwnedObject() = default;
  explicit OwnedObject(GdiHandle object) : object_(object) {}
  OwnedObject(OwnedObject&& other) noexcept : object_(other.Release()) {}
  ~OwnedObject() { DeleteObject(object_); }

  OwnedObject& operator=(OwnedObject&& other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  operator GdiHandle() const { return object_; }
  explicit operator bool() const { return static_cast<bool>(object_); }
  GdiHandle Release() { return std::exchange(object_, {}); }

 private:
  GdiHandle object_;
};

/// Keeps a pen, brush, font or bitmap selected while it lives.
class ScopedSelection {
 public:
  ScopedSelection(DcHandle dc, GdiHandle object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;
  ~ScopedSelection() { SelectObject(dc_, previous_); }

 private:
  DcHandle dc_;
  GdiHandle previous_;
};

}  // namespace zem
