#pragma once

// What the mouse and the keys do to a frame, unless the window's procedure decides otherwise.

#include "platform/user/windows/window_record.h"

namespace zem::user {

/// For WM_NCLBUTTONDOWN and WM_NCLBUTTONDBLCLK.
void PressFrame(Window& window, int hit, Point screenPoint);
void DoubleClickFrame(Window& window, int hit, Point screenPoint);

/// For WM_SYSKEYDOWN, WM_SYSKEYUP and WM_SYSCHAR.
void HandleSystemKey(Window& window, uint16_t message, uint16_t key, uint32_t keyData);

/// For WM_SYSCOMMAND. The low four bits of the command tell which part of the frame was pressed.
void RunSystemCommand(Window& window, uint16_t command, uint32_t lParam);

inline constexpr uint16_t kSystemCommandMask = 0xFFF0;

}  // namespace zem::user
