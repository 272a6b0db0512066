#pragma once

// Device-independent bitmaps of 1, 4, 8 and 24 bits, plain or run-length coded. `info` is the
// header with the colour table behind it. Spans may be longer than needed; if one is too short, the
// function fails. Scan lines are counted from the bottom.

#include <span>

#include "platform/base/handles.h"

namespace zem {

#pragma pack(push, 1)
struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  int32_t xPixelsPerMeter = 0;
  int32_t yPixelsPerMeter = 0;
  uint32_t colorsUsed = 0;
  uint32_t colorsImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);
#pragma pack(pop)

BitmapHandle CreateDIBitmap(DcHandle dc, std::span<const uint8_t> header, uint32_t flags,
                            std::span<const uint8_t> bits, std::span<const uint8_t> info,
                            int usage);

// These return the number of scan lines done.

int SetDIBits(DcHandle dc, BitmapHandle bitmap, int firstLine, int lines,
              std::span<const uint8_t> bits, std::span<const uint8_t> info, int usage);
/// Completes `info` for the depth and compression that it names. `bits` may be empty.
int GetDIBits(DcHandle dc, BitmapHandle bitmap, int firstLine, int lines, std::span<uint8_t> bits,
              std::span<uint8_t> info, int usage);
int SetDIBitsToDevice(DcHandle dc, int x, int y, int width, int height, int sourceX, int sourceY,
                      int firstLine, int lines, std::span<const uint8_t> bits,
                      std::span<const uint8_t> info, int usage);
int StretchDIBits(DcHandle dc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, std::span<const uint8_t> bits,
                  std::span<const uint8_t> info, int usage, uint32_t operation);

}  // namespace zem
