#include "winrt/mouse_shape.h"

#include <array>
#include <utility>

#include "common/error.h"
#include "platform/base/constants.h"
#include "platform/kernel/modules.h"
#include "platform/user/cursor.h"
#include "platform/user/icons.h"

namespace zem::winrt {
namespace {

constexpr int kSystemCursors[] = {IDC_ARROW,    IDC_IBEAM,  IDC_WAIT,   IDC_CROSS,
                                  IDC_UPARROW,  IDC_SIZE,   IDC_ICON,   IDC_SIZENWSE,
                                  IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZENS + 1};

constexpr int kCursorSize = 32;

/// A long for each row, whose highest bit is the leftmost pixel.
using Mask = std::array<uint8_t, kCursorSize * sizeof(uint32_t)>;

struct CursorData {
  Point hotSpot;
  Mask andMask;
  Mask xorMask;
};
static_assert(sizeof(CursorData) == 260);

CursorHandle gProgramCursor;
CursorHandle gCustomCursor;
int64_t gShowCount = 0;

Mask InPixelOrder(Mask mask) {
  for (auto row = mask.begin(); row != mask.end(); row += sizeof(uint32_t)) {
    std::reverse(row, row + sizeof(uint32_t));
  }
  return mask;
}

void UseCursor(CursorHandle cursor, bool isCustom) {
  if (!cursor) return;
  SetCursor(gProgramCursor = cursor);
  if (gCustomCursor) DestroyCursor(gCustomCursor);
  gCustomCursor = isCustom ? cursor : CursorHandle();
}

}  // namespace

CursorHandle ProgramCursor() {
  return gProgramCursor;
}

void DefineMouse(int32_t numberOrAddress) {
  if (numberOrAddress >= INT16_MIN && numberOrAddress <= UINT16_MAX) {
    const int number =
        std::clamp<int>(static_cast<int16_t>(numberOrAddress), 0, std::size(kSystemCursors) - 1);
    const CursorHandle cursor = LoadCursor({}, kSystemCursors[number]);
    return UseCursor(cursor ? cursor : LoadCursor({}, IDC_ARROW), false);
  }
  const std::optional<CursorData> data = CheckedRead<CursorData>(numberOrAddress);
  if (!data) RaiseError(ERR_BAD_ADDRESS);
  UseCursor(CreateCursor(kApplicationInstance, data->hotSpot.x, data->hotSpot.y, kCursorSize,
                         kCursorSize, InPixelOrder(data->andMask), InPixelOrder(data->xorMask)),
            true);
}

void ShowMouse(bool show) {
  ShowCursor(show);
  gShowCount += show ? 1 : -1;
}

void ResetMouse() {
  DefineMouse(0);
  while (gShowCount != 0) ShowMouse(gShowCount < 0);
  ClipCursor(std::nullopt);
}

}  // namespace zem::winrt
