/*
 * Fits the arguments of a program's calls to the functions of the same name in `zem`. Simple
 * results are stored through references, and an output record that the program left out is
 * replaced by a local one. Menu contents, window classes and palettes are converted from their far
 * form first, and a count that comes beside an array is checked against the elements that are
 * there. If a conversion or a check fails, the `zem` function is not called, and the program gets
 * false, 0 or an empty handle, or simply no effect.
 */
#include <algorithm>

#include "platform/gdi/metafile.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/printer.h"
#include "platform/user/caret.h"
#include "platform/user/cursor.h"
#include "platform/user/drawing.h"
#include "platform/user/menus/menu.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/window_position.h"
#include "winapi/adapters.h"

namespace zem::winapi {
namespace {

/// What a LOGPALETTE has before its entries.
struct PaletteHeader {
  // Read along with the count, but not checked here.
  uint16_t version;
  uint16_t entryCount;
};

/// Nothing if the block ends too early. Without an array, the count does not matter.
template <typename T>
std::optional<std::span<T>> FirstOf(std::span<T> elements, uint16_t count) {
  // An empty span is a success, and differs from nothing: callers go on with no elements.
  if (elements.empty()) return elements;
  // With three elements, a count of 2 gives the first two, and a count of 4 gives nothing. `first`
  // itself must not be asked for more than there is.
  return count <= elements.size() ? std::optional(elements.first(count)) : std::nullopt;
}

}  // namespace

void GetWindowRect(WindowHandle window, Rect& rect) {
  rect = zem::GetWindowRect(window);
}

void GetClientRect(WindowHandle window, Rect& rect) {
  rect = zem::GetClientRect(window);
}

void GetCursorPos(Point& point) {
  point = zem::GetCursorPos();
}

void GetCaretPos(Point& point) {
  point = zem::GetCaretPos();
}

bool GetUpdateRect(WindowHandle window, Rect* rect, bool erase) {
  // The program may pass null, but the function behind needs a record to fill.
  Rect unwanted;
  return zem::GetUpdateRect(window, rect != nullptr ? *rect : unwanted, erase);
}

bool ScrollDC(DcHandle dc, int dx, int dy, std::optional<Rect> scroll, std::optional<Rect> clip,
              RegionHandle uncovered, Rect* uncoveredBox) {
  Rect unwanted;
  return zem::ScrollDC(dc, dx, dy, scroll, clip, uncovered,
                       uncoveredBox != nullptr ? *uncoveredBox : unwanted);
}

bool RegisterClass(const FarWindowClass& windowClass) {
  // A class that cannot be converted is never registered; the program sees the same false as for a
  // refused one.
  const std::optional<WindowClass> registered = FromFar(windowClass);
  return registered && zem::RegisterClass(*registered);
}

bool AppendMenu(MenuHandle menu, uint16_t flags, uint16_t id, uint32_t content) {
  // What `content` means depends on the flags, so both are needed to convert it.
  const std::optional<MenuContent> shown = MenuContent::FromFar(flags, content);
  return shown && zem::AppendMenu(menu, flags, id, *shown);
}

bool InsertMenu(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t id, uint32_t content) {
  const std::optional<MenuContent> shown = MenuContent::FromFar(flags, content);
  return shown && zem::InsertMenu(menu, item, flags, id, *shown);
}

bool ModifyMenu(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t id, uint32_t content) {
  const std::optional<MenuContent> shown = MenuContent::FromFar(flags, content);
  return shown && zem::ModifyMenu(menu, item, flags, id, *shown);
}

uint32_t TabbedTextOut(DcHandle dc, int x, int y, std::string_view text, uint16_t tabCount,
                       std::span<const int16_t> tabStops, int tabOrigin) {
  // A count beyond the array makes the result 0, and no text is drawn.
  const auto stops = FirstOf(tabStops, tabCount);
  return stops ? zem::TabbedTextOut(dc, x, y, text, *stops, tabOrigin) : 0;
}

uint32_t GetTabbedTextExtent(DcHandle dc, std::string_view text, uint16_t tabCount,
                             std::span<const int16_t> tabStops) {
  const auto stops = FirstOf(tabStops, tabCount);
  return stops ? zem::GetTabbedTextExtent(dc, text, *stops) : 0;
}

void SetSysColors(uint16_t count, std::span<const int16_t> indices,
                  std::span<const ColorRef> colors) {
  // Both arrays must hold `count` elements, or no colour is changed at all.
  if (count > std::min(indices.size(), colors.size())) return;
  zem::SetSysColors(indices.first(count), colors.first(count));
}

PaletteHandle CreatePalette(FarAddress logPalette) {
  // Read in two steps, since only the header tells how many bytes the whole palette takes.
  const auto header = CheckedRead<PaletteHeader>(logPalette);
  if (!header) return {};
  const auto bytes =
      CheckedBytes(logPalette, sizeof *header + header->entryCount * sizeof(PaletteEntry));
  if (!bytes) return {};
  // The entries follow a header of 4 bytes at whatever address the program chose, so the cast
  // below holds only while an entry needs no alignment.
  static_assert(alignof(PaletteEntry) == 1);
  const auto* entries = reinterpret_cast<const PaletteEntry*>(bytes->data() + sizeof *header);
  return zem::CreatePalette({entries, header->entryCount});
}

bool PlayMetaFileRecord(DcHandle dc, std::span<GdiHandle> objects, std::span<const uint8_t> record,
                        uint16_t objectCount) {
  // The elements are not const, so a handle that playing stores in the table lands in the caller's
  // span.
  const auto table = FirstOf(objects, objectCount);
  return table && zem::PlayMetaFileRecord(dc, *table, record);
}

int GetEnvironment(std::string_view port, std::span<uint8_t> buffer, uint16_t size) {
  const auto room = FirstOf(buffer, size);
  return room ? zem::GetEnvironment(port, *room) : 0;
}

}  // namespace zem::winapi
