#pragma once

// The records that the owner of an owner-drawn menu item or control is sent.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

#pragma pack(push, 2)

struct MeasureItem {
  uint16_t controlType = 0;
  uint16_t controlId = 0;
  uint16_t itemId = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t data = 0;
};
static_assert(sizeof(MeasureItem) == 14);

struct DrawItem {
  uint16_t controlType = 0;
  uint16_t controlId = 0;
  uint16_t itemId = 0;
  uint16_t action = 0;
  uint16_t state = 0;
  uint16_t item = 0;  ///< The control's window, or the menu.
  DcHandle dc;
  Rect area;
  uint32_t data = 0;
};
static_assert(sizeof(DrawItem) == 26);

struct DeleteItem {
  uint16_t controlType = 0;
  uint16_t controlId = 0;
  uint16_t itemId = 0;
  WindowHandle control;
  uint32_t data = 0;
};
static_assert(sizeof(DeleteItem) == 12);

struct CompareItem {
  uint16_t controlType = 0;
  uint16_t controlId = 0;
  WindowHandle control;
  uint16_t firstId = 0;
  uint32_t firstData = 0;
  uint16_t secondId = 0;
  uint32_t secondData = 0;
};
static_assert(sizeof(CompareItem) == 18);

#pragma pack(pop)

}  // namespace zem
