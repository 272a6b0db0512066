#pragma once

// Device contexts and their settings. A Set function returns the previous value.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// The driver "DISPLAY" gives the screen, and any other the printer. `setup` is not used.
DcHandle CreateDC(std::string_view driver, std::string_view device = {}, std::string_view port = {},
                  uint32_t setup = 0);
/// As CreateDC, but only for questions: nothing can be drawn.
DcHandle CreateIC(std::string_view driver, std::string_view device = {}, std::string_view port = {},
                  uint32_t setup = 0);
/// A memory DC, like the screen if `dc` is null. It starts with a monochrome bitmap of one pixel.
DcHandle CreateCompatibleDC(DcHandle dc);
bool DeleteDC(DcHandle dc);

/// A memory DC that has the bitmap selected, and is deleted when this goes. Null on failure.
class MemoryDc {
 public:
  explicit MemoryDc(BitmapHandle bitmap);
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  ~MemoryDc() { DeleteDC(dc_); }

  operator DcHandle() const { return dc_; }
  explicit operator bool() const { return static_cast<bool>(dc_); }

 private:
  DcHandle dc_;
};

/// Returns the level to give to RestoreDC, counted from 1.
int SaveDC(DcHandle dc);
/// A negative level counts back from the newest.
bool RestoreDC(DcHandle dc, int level);

int GetDeviceCaps(DcHandle dc, int index);
Point GetDCOrg(DcHandle dc);

/// What SetTextColor, SetBkColor, SetPixel and GetPixel return when they fail.
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFF;

ColorRef SetTextColor(DcHandle dc, ColorRef color);
ColorRef GetTextColor(DcHandle dc);
ColorRef SetBkColor(DcHandle dc, ColorRef color);
ColorRef GetBkColor(DcHandle dc);
int SetBkMode(DcHandle dc, int mode);
int GetBkMode(DcHandle dc);
int SetROP2(DcHandle dc, int mode);
int GetROP2(DcHandle dc);
int SetPolyFillMode(DcHandle dc, int mode);
int GetPolyFillMode(DcHandle dc);
int SetStretchBltMode(DcHandle dc, int mode);
int GetStretchBltMode(DcHandle dc);
/// In device coordinates; takes effect at once.
Point SetBrushOrg(DcHandle dc, int x, int y);
Point GetBrushOrg(DcHandle dc);

}  // namespace zem
