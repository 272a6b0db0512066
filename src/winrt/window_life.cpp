/*
 * Creates, selects, clears and closes the windows of a program, which live in numbered slots.
 * Creation fills a slot with the window, its DC and a palette of its own, then makes it current.
 * Closing releases the graphics objects and empties the slot before the window itself is
 * destroyed, so that the WM_DESTROY that follows finds nothing left to release. A window destroyed
 * by other means gives up its slot through that same message. After a close the highest open
 * number becomes current, or the default DC takes over.
 */
#include "winrt/window_life.h"

#include "common/error.h"
#include "platform/base/far_buffer.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/modules.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/mdi.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "winrt/graphics_hooks.h"
#include "winrt/window_procedure.h"

namespace zem::winrt {
namespace {

constexpr std::string_view kDefaultTitle = "ZEM-Basic";
// The upper end of both scroll bars until the program sets another.
constexpr int kScrollRange = 1000;

uint32_t GetColorCount(DcHandle dc) {
  // The product is taken before the shift: 8 bits in 1 plane give 256 colours, and 1 bit in 4
  // planes gives 16.
  return 1U << GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
}

WindowHandle CreateMdiChild(uint32_t number, const NewWindow& wanted, std::string_view title) {
  // The creation structure holds only the addresses of these two buffers. They must live until
  // SendMessage returns, by which time the child has been created.
  const FarBuffer className = FarBuffer::OfText(WindowClassName(wanted.kind));
  const FarBuffer text = FarBuffer::OfText(title);
  const FarBuffer creation = FarBuffer::Of(MdiCreateStruct{
      .className = className.Address(),
      .title = text.Address(),
      .instance = kApplicationInstance,
      .x = static_cast<int16_t>(wanted.place.x),
      .y = static_cast<int16_t>(wanted.place.y),
      .width = static_cast<int16_t>(wanted.place.width),
      .height = static_cast<int16_t>(wanted.place.height),
      .style = wanted.style,
      .parameter = number,
  });
  const WindowHandle client = gProgramWindows[wanted.frame].mdiClient;
  return WindowHandle(LowWord(SendMessage(client, WM_MDICREATE, 0, creation.Address())));
}

WindowHandle CreateWantedWindow(uint32_t number, const NewWindow& wanted) {
  // A title outlives its window in the slot, so one set earlier is used when the number is opened
  // again.
  const std::string title = gProgramWindows[number].title.value_or(std::string(kDefaultTitle));
  if (wanted.kind == WindowClassKind::MdiChild) return CreateMdiChild(number, wanted, title);
  const auto [x, y, width, height] = wanted.place;
  return CreateWindow(WindowClassName(wanted.kind), title, wanted.style, x, y, width, height, {},
                      {}, kApplicationInstance, 0);
}

/// A window's palette begins as a copy of the screen's.
PaletteHandle InstallPalette(DcHandle dc) {
  std::array<PaletteEntry, 256> entries;
  GetSystemPaletteEntries(dc, 0, entries.size(), entries);
  const PaletteHandle palette = CreatePalette(entries);
  // With true the palette is treated as a background one, which maps to colours already in the
  // system palette where it can.
  SelectPalette(dc, palette, true);
  RealizePalette(dc);
  return palette;
}

void PrepareForOutput(uint32_t number, uint32_t style) {
  if (gGraphicsHooks != nullptr) gGraphicsHooks->PrepareNewWindow();
  // All that shows of a frame's inside is its MDI client, which has a colour of its own.
  if (!gProgramWindows[number].mdiClient) ClearProgramWindow(number);
  const WindowHandle handle = gProgramWindows[number].handle;
  // Only for bars that the style asks for, since setting a range can make a missing standard bar
  // appear.
  if (style & WS_HSCROLL) SetScrollRange(handle, SB_HORZ, 0, kScrollRange, true);
  if (style & WS_VSCROLL) SetScrollRange(handle, SB_VERT, 0, kScrollRange, true);
}

void SelectHighestWindow() {
  gCurrentWindow = 0;
  gCurrentHwnd = {};
  // Set before the search, so that these values remain if no window is open.
  gOutputDc = gCurrentDc = gDefaultDc;
  // Runs from the highest number down to 0 and stops once a selection has filled in gCurrentHwnd.
  for (uint32_t number = kProgramWindowCount; number-- > 0 && !gCurrentHwnd;) {
    SelectProgramWindow(number);
  }
}

/// Deletes the tools in the window's DC and empties its slot, but for the title.
void ReleaseSlot(ProgramWindow& window) {
  // A selected object cannot be deleted, so a stock pen takes its place and the returned one is
  // deleted. If that was itself a stock pen, deleting it does no harm.
  DeleteObject(SelectObject(window.dc, GetStockObject(WHITE_PEN)));
  DeleteObject(SelectObject(window.dc, GetStockObject(WHITE_BRUSH)));
  const PaletteHandle selected = SelectPalette(window.dc, GetStockObject(DEFAULT_PALETTE), true);
  // The selected palette may be another than the window's own. The comparison keeps the window's
  // own from being deleted twice, as it is deleted below.
  if (selected != window.palette) DeleteObject(selected);
  UnrealizeObject(window.palette);
  DeleteObject(window.palette);
  ReleaseDC(window.handle, window.dc);
  std::optional<std::string> title = std::move(window.title);
  window = {};
  window.title = std::move(title);
}

void DestroyProgramWindow(uint32_t number) {
  // The handle and the MDI mark are read first, because ReleaseSlot empties the slot that holds
  // them.
  const WindowHandle handle = gProgramWindows[number].handle;
  const bool isMdiChild = gProgramWindows[number].mdiFrame.has_value();
  ReleaseSlot(gProgramWindows[number]);
  // An MDI child has to be destroyed by its client, which keeps account of its children.
  if (isMdiChild) SendMessage(GetParent(handle), WM_MDIDESTROY, handle.value, 0);
  // After WM_MDIDESTROY the handle is normally gone, and then nothing remains to be done.
  if (IsWindow(handle)) DestroyWindow(handle);
}

}  // namespace

void CreateProgramWindow(uint32_t number, const NewWindow& wanted) {
  ProgramWindow& window = gProgramWindows[CheckWindowNumber(number)];
  // Both numbers are checked before anything is created.
  CheckWindowNumber(wanted.frame);
  if (window.handle) return RaiseProgramWindow(number);

  const WindowHandle handle = CreateWantedWindow(number, wanted);
  const DcHandle dc = handle ? GetDC(handle) : DcHandle();
  // Covers a failed window as well as a failed DC. The slot has not been touched yet, so the
  // number remains free.
  if (!dc) {
    DestroyWindow(handle);
    RaiseError(ERR_OUT_OF_MEMORY);
  }
  window.handle = handle;
  window.dc = dc;
  window.background = kWhiteBackground;
  // The frame creates its client while handling WM_CREATE, so the client is there once
  // CreateWindow has returned.
  if (wanted.kind == WindowClassKind::MdiFrame) window.mdiClient = MdiClientOf(handle);
  if (wanted.kind == WindowClassKind::MdiChild) window.mdiFrame = wanted.frame;
  window.palette = InstallPalette(dc);
  gColorCount = GetColorCount(dc);

  SelectProgramWindow(number);
  // Window 0 is neither cleared nor given scroll ranges here.
  if (number != 0) PrepareForOutput(number, wanted.style);
  UpdateClientSize(handle);
  UpdateTextMetrics();
  window.textCursor = {};
}

void RaiseProgramWindow(uint32_t number) {
  SelectProgramWindow(number);
  if (const WindowHandle handle = gProgramWindows[number].handle) BringWindowToTop(handle);
}

void CloseProgramWindow(uint32_t number) {
  if (!gProgramWindows[CheckWindowNumber(number)].handle) return;
  // Children go first, while their parent still exists. In a window that is no MDI child mdiFrame
  // is empty, which equals no number.
  for (uint32_t child = 0; child < kProgramWindowCount; ++child) {
    if (gProgramWindows[child].mdiFrame == number) DestroyProgramWindow(child);
  }
  DestroyProgramWindow(number);
  SelectHighestWindow();
}

void ForgetProgramWindow(WindowHandle handle) {
  const std::optional<uint32_t> number = FindProgramWindow(handle);
  if (!number) return;
  // The window is already on its way out, so only the slot is released and nothing is destroyed
  // here.
  ReleaseSlot(gProgramWindows[*number]);
  if (handle == gCurrentHwnd) SelectHighestWindow();
}

void ResetProgramWindows() {
  for (uint32_t number = 0; number < kProgramWindowCount; ++number) CloseProgramWindow(number);
  // Closing keeps the titles, so this is what makes the slots forget them.
  gProgramWindows = {};
  SelectHighestWindow();
  gClientWidth = GetSystemMetrics(SM_CXSCREEN);
  gClientHeight = GetSystemMetrics(SM_CYSCREEN);
  gColorCount = GetColorCount(gDefaultDc);
}

void PaintBackground(DcHandle dc, Rect area, uint8_t background) {
  if (background == kWhiteBackground) {
    PatBlt(dc, area.left, area.top, area.Width(), area.Height(), WHITENESS);
    return;
  }
  // The selection is declared after the brush and so ends first. The brush is thus out of the DC
  // again when it is deleted.
  const OwnedObject brush(CreateSolidBrush(PaletteIndex(background)));
  const ScopedSelection selection(dc, brush);
  PatBlt(dc, area.left, area.top, area.Width(), area.Height(), PATCOPY);
}

void ClearProgramWindow(uint32_t number) {
  const ProgramWindow& window = gProgramWindows[CheckWindowNumber(number)];
  if (window.handle) PaintBackground(window.dc, GetClientRect(window.handle), kWhiteBackground);
}

}  // namespace zem::winrt
