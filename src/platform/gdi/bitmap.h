#pragma once

// Device-dependent bitmaps: one plane of 1 or 8 bits a pixel. As bytes, rows go from the top down
// and are padded to words; the leftmost pixel of a monochrome byte is its highest bit, 1 for white.

#include <span>

#include "platform/base/far_memory.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

#pragma pack(push, 1)
struct BitmapRecord {
  int16_t type = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t widthBytes = 0;
  uint8_t planes = 0;
  uint8_t bitsPerPixel = 0;
  FarAddress bits = 0;
};
static_assert(sizeof(BitmapRecord) == 14);
#pragma pack(pop)

/// The bytes of a bitmap's bits, each row in whole words; 0 for a side below 1.
uint64_t BitmapBytes(int width, int height, int planes, int bitsPerPixel);

/// Pixels for which there are no bits are black.
BitmapHandle CreateBitmap(int width, int height, int planes, int bitsPerPixel,
                          std::span<const uint8_t> bits = {});
/// Fails if the record's bits, unless it has none, do not lie wholly inside one block.
BitmapHandle CreateBitmapIndirect(const BitmapRecord& record);
/// For a memory DC, of the same depth as the bitmap in it.
BitmapHandle CreateCompatibleBitmap(DcHandle dc, int width, int height);
BitmapHandle CreateDiscardableBitmap(DcHandle dc, int width, int height);

/// Both copy at most `size` bytes, and return how many they did.
uint32_t GetBitmapBits(BitmapHandle bitmap, uint32_t size, std::span<uint8_t> bits);
uint32_t SetBitmapBits(BitmapHandle bitmap, uint32_t size, std::span<const uint8_t> bits);

Point SetBitmapDimension(BitmapHandle bitmap, int width, int height);
Point GetBitmapDimension(BitmapHandle bitmap);

}  // namespace zem
