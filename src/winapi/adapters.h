#pragma once

// The system functions that programs call in another form than the platform layer's own, and the
// few that it has no use for. Their parameters are made as parameters.h describes.

#include <optional>
#include <span>
#include <string_view>

#include "platform/base/far_memory.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/user/window_class.h"

namespace zem::winapi {

// Texts that go into a program's buffer (text_adapters.cpp).

// These cut the text to the size, and return the number of characters copied.
int GetWindowText(WindowHandle window, FarAddress buffer, int size);
int GetClassName(WindowHandle window, FarAddress buffer, int size);
int GetClipboardFormatName(uint16_t format, FarAddress buffer, int size);
int GetKeyNameText(uint32_t keyData, FarAddress buffer, int size);

// These copy nothing, and give 0, if the result would leave its block.
int wvsprintf(FarAddress buffer, std::string_view format, FarAddress arguments);
int AnsiToOem(std::string_view ansi, FarAddress buffer);
int OemToAnsi(std::string_view oem, FarAddress buffer);
void AnsiToOemBuff(std::span<const uint8_t> ansi, std::span<uint8_t> oem, uint16_t count);
void OemToAnsiBuff(std::span<const uint8_t> oem, std::span<uint8_t> ansi, uint16_t count);

// Records and arrays (record_adapters.cpp).

void GetWindowRect(WindowHandle window, Rect& rect);
void GetClientRect(WindowHandle window, Rect& rect);
void GetCursorPos(Point& point);
void GetCaretPos(Point& point);
bool GetUpdateRect(WindowHandle window, Rect* rect, bool erase);
bool ScrollDC(DcHandle dc, int dx, int dy, std::optional<Rect> scroll, std::optional<Rect> clip,
              RegionHandle uncovered, Rect* uncoveredBox);
bool RegisterClass(const FarWindowClass& windowClass);

bool AppendMenu(MenuHandle menu, uint16_t flags, uint16_t id, uint32_t content);
bool InsertMenu(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t id, uint32_t content);
bool ModifyMenu(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t id, uint32_t content);

uint32_t TabbedTextOut(DcHandle dc, int x, int y, std::string_view text, uint16_t tabCount,
                       std::span<const int16_t> tabStops, int tabOrigin);
uint32_t GetTabbedTextExtent(DcHandle dc, std::string_view text, uint16_t tabCount,
                             std::span<const int16_t> tabStops);
void SetSysColors(uint16_t count, std::span<const int16_t> indices,
                  std::span<const ColorRef> colors);
PaletteHandle CreatePalette(FarAddress logPalette);
bool PlayMetaFileRecord(DcHandle dc, std::span<GdiHandle> objects, std::span<const uint8_t> record,
                        uint16_t objectCount);
int GetEnvironment(std::string_view port, std::span<uint8_t> buffer, uint16_t size);

// Functions that call a far procedure back (callback_adapters.cpp).

bool EnumWindows(FarAddress procedure, uint32_t parameter);
bool EnumChildWindows(WindowHandle parent, FarAddress procedure, uint32_t parameter);
bool EnumTaskWindows(uint16_t task, FarAddress procedure, uint32_t parameter);
int EnumProps(WindowHandle window, FarAddress procedure);
int EnumFonts(DcHandle dc, std::string_view faceName, FarAddress procedure, uint32_t parameter);
int EnumObjects(DcHandle dc, int kind, FarAddress procedure, uint32_t parameter);
bool EnumMetaFile(DcHandle dc, MetafileHandle metafile, FarAddress procedure, uint32_t parameter);
void LineDDA(int x1, int y1, int x2, int y2, FarAddress procedure, uint32_t parameter);
bool GrayString(DcHandle dc, BrushHandle brush, FarAddress procedure, uint32_t data, int count,
                int x, int y, int width, int height);
/// The input of SETABORTPROC is a procedure.
int Escape(DcHandle dc, int escape, int inputSize, FarAddress input, std::span<uint8_t> output);

// Short forms of other calls (memory_adapters.cpp).

MemoryHandle GlobalDiscard(MemoryHandle memory);
uint16_t LocalDiscard(uint16_t memory);
MemoryHandle LockData(uint16_t ignored);
bool UnlockData(uint16_t ignored);

/// Also takes an instance's handle in the low word.
ModuleHandle GetModuleHandle(FarAddress nameOrInstance);

constexpr uint8_t GetRValue(ColorRef color) {
  return static_cast<uint8_t>(color);
}

constexpr uint8_t GetGValue(ColorRef color) {
  return static_cast<uint8_t>(color >> 8);
}

constexpr uint8_t GetBValue(ColorRef color) {
  return static_cast<uint8_t>(color >> 16);
}

// There is neither a profiler nor a conversion of typed text. These all give 0.

inline void NoProfiler() {}
inline void NoProfilerSettings(uint16_t, uint16_t) {}
inline void NoConversion(WindowHandle, FarAddress) {}
inline void NoConversionHook(uint16_t) {}
inline void NoConversionSettings(uint16_t, uint16_t) {}

}  // namespace zem::winapi
