#pragma once

// Many documents in one frame. The frame has a child of the class "MDICLIENT", which makes and
// manages the documents' windows through the WM_MDI messages.

#include "platform/user/messages.h"

namespace zem {

/// What the creation parameter of an MDI client points to.
struct ClientCreateStruct {
  MenuHandle windowMenu;
  uint16_t firstChildId = 0;
};
static_assert(sizeof(ClientCreateStruct) == 4);

/// What the lParam of WM_MDICREATE points to.
#pragma pack(push, 2)
struct MdiCreateStruct {
  FarAddress className = 0;
  FarAddress title = 0;
  ModuleHandle instance;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  uint32_t style = 0;
  uint32_t parameter = 0;
};
#pragma pack(pop)
static_assert(sizeof(MdiCreateStruct) == 26);

int32_t DefFrameProc(WindowHandle frame, WindowHandle client, uint16_t message, uint16_t wParam,
                     uint32_t lParam);
int32_t DefMDIChildProc(WindowHandle child, uint16_t message, uint16_t wParam, uint32_t lParam);

/// Ctrl+F4 closes the active child; Ctrl+F6 and Ctrl+Tab go to the next, with Shift the previous.
bool TranslateMDISysAccel(WindowHandle client, const Message& message);

}  // namespace zem
