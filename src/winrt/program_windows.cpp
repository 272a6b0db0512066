#include "winrt/program_windows.h"

#include "common/error.h"
#include "platform/gdi/text.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"

namespace zem {

uint32_t CheckWindowNumber(uint32_t number) {
  if (number >= kProgramWindowCount) RaiseError(ERR_WINDOW_NUMBER);
  return number;
}

WindowHandle WindowHandleOf(uint32_t numberOrHandle) {
  const uint16_t value = LowWord(numberOrHandle);
  const WindowHandle handle =
      value < kProgramWindowCount ? gProgramWindows[value].handle : WindowHandle(value);
  if (!IsWindow(handle)) RaiseError(ERR_WINDOW_CLOSED);
  return handle;
}

std::optional<uint32_t> FindProgramWindow(WindowHandle handle) {
  for (uint32_t number = 0; handle && number < kProgramWindowCount; ++number) {
    if (gProgramWindows[number].handle == handle) return number;
  }
  return std::nullopt;
}

void UpdateClientSize(WindowHandle handle) {
  const Rect client = GetClientRect(handle);
  gClientWidth = client.Width();
  gClientHeight = client.Height();
}

Point CharacterSizeOf(DcHandle dc) {
  TextMetrics metrics;
  GetTextMetrics(dc, metrics);
  return {metrics.aveCharWidth, metrics.height + metrics.externalLeading};
}

void UpdateTextMetrics() {
  const Point size = CharacterSizeOf(gCurrentDc);
  CurrentWindow().charWidth = size.x;
  CurrentWindow().lineHeight = size.y;
}

void SelectProgramWindow(uint32_t number) {
  const ProgramWindow& window = gProgramWindows[CheckWindowNumber(number)];
  if (!window.handle) return;
  gCurrentWindow = number;
  gCurrentHwnd = window.handle;
  gOutputDc = gCurrentDc = window.dc;
  UpdateClientSize(window.handle);
}

}  // namespace zem
