#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/far_memory.h"
#include "platform/base/handles.h"

namespace zem {

struct WindowClass {
  uint16_t style = 0;
  FarAddress procedure = 0;  ///< From MakeWindowProcedure.
  int classExtraBytes = 0;
  int windowExtraBytes = 0;
  ModuleHandle instance;
  IconHandle icon;
  CursorHandle cursor;
  BrushHandle background;  ///< A brush, or SystemColorBrush.
  std::string menuName;    ///< "#5" for a number.
  std::string name;
};

/// A WindowClass as programs see it.
#pragma pack(push, 2)
struct FarWindowClass {
  uint16_t style = 0;
  FarAddress procedure = 0;
  int16_t classExtraBytes = 0;
  int16_t windowExtraBytes = 0;
  ModuleHandle instance;
  IconHandle icon;
  CursorHandle cursor;
  BrushHandle background;
  FarAddress menuName = 0;
  FarAddress name = 0;
};
#pragma pack(pop)
static_assert(sizeof(FarWindowClass) == 26);

/// A name that a program passed: the text at the address, or "#n" if its selector is 0.
std::string NameAt(FarAddress address);

/// Nothing if one of the names is a text that does not end inside its block.
std::optional<WindowClass> FromFar(const FarWindowClass& far);

/// Stands for a COLOR_ index as a class's background and in FillRect and FrameRect.
constexpr BrushHandle SystemColorBrush(int index) {
  return BrushHandle(static_cast<uint16_t>(index + 1));
}

/// Fails if the name is taken, whatever its case.
bool RegisterClass(const WindowClass& windowClass);

/// Fails while the class has windows.
bool UnregisterClass(std::string_view name, ModuleHandle instance);

bool GetClassInfo(ModuleHandle instance, std::string_view name, FarWindowClass& info);
std::string GetClassName(WindowHandle window);

// An index is an offset into the extra bytes, or a GCW_ or GCL_ constant. Setting returns the
// former value.
uint16_t GetClassWord(WindowHandle window, int index);
uint16_t SetClassWord(WindowHandle window, int index, uint16_t value);
uint32_t GetClassLong(WindowHandle window, int index);
uint32_t SetClassLong(WindowHandle window, int index, uint32_t value);

}  // namespace zem
