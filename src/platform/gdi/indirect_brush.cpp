// The brushes whose description may lie in a program's memory.

#include "platform/base/constants.h"
#include "platform/gdi/device/tools.h"
#include "platform/gdi/formats/dib_reader.h"
#include "platform/kernel/global_heap.h"

namespace zem {

using namespace gdi;

BrushHandle CreateDIBPatternBrush(MemoryHandle packedDib, int usage) {
  const std::shared_ptr<Brush> brush = BrushFromPackedDib(GlobalBytes(packedDib), usage);
  // Keeps the memory handle in the field from which CreateBrushIndirect takes it under
  // BS_DIBPATTERN.
  if (brush) brush->log.hatch = packedDib.value;
  return Register(brush);
}

// The style decides what `hatch` means: a hatch pattern, a bitmap's handle or the handle of a
// packed DIB. For the last, the low word of `color` is no colour but the DIB's usage.
BrushHandle CreateBrushIndirect(const LogBrush& brush) {
  switch (brush.style) {
    case BS_SOLID:
    case BS_NULL:
      return Register(std::make_shared<Brush>(brush));
    case BS_HATCHED:
      return CreateHatchBrush(brush.hatch, brush.color);
    case BS_PATTERN:
      return CreatePatternBrush(BitmapHandle(brush.hatch));
    case BS_DIBPATTERN:
      return CreateDIBPatternBrush(MemoryHandle(brush.hatch), LowWord(brush.color));
    default:
      return {};
  }
}

}  // namespace zem
