#pragma once

// Windows: their life, their attributes and their family.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/far_memory.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// What the lParam of WM_NCCREATE and WM_CREATE points to.
#pragma pack(push, 2)
struct CreateStruct {
  uint32_t parameter = 0;
  ModuleHandle instance;
  MenuHandle menu;
  WindowHandle parent;
  int16_t height = 0;
  int16_t width = 0;
  int16_t y = 0;
  int16_t x = 0;
  uint32_t style = 0;
  FarAddress text = 0;
  FarAddress className = 0;
  uint32_t extendedStyle = 0;
};
#pragma pack(pop)
static_assert(sizeof(CreateStruct) == 34);

/// For a child, `menu` is its identifier; for any other window, `parent` is its owner. Coordinates
/// count by their low word, so CW_USEDEFAULT may come with either sign.
WindowHandle CreateWindow(std::string_view className, std::string_view text, uint32_t style, int x,
                          int y, int width, int height, WindowHandle parent, MenuHandle menu,
                          ModuleHandle instance, uint32_t parameter);
WindowHandle CreateWindowEx(uint32_t extendedStyle, std::string_view className,
                            std::string_view text, uint32_t style, int x, int y, int width,
                            int height, WindowHandle parent, MenuHandle menu, ModuleHandle instance,
                            uint32_t parameter);

/// Also destroys its children, the windows that it owns, and its menu.
bool DestroyWindow(WindowHandle window);

int32_t DefWindowProc(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);

bool IsWindow(WindowHandle window);
bool IsWindowVisible(WindowHandle window);
bool IsWindowEnabled(WindowHandle window);

/// Returns true if the window was disabled before.
bool EnableWindow(WindowHandle window, bool enable);

// These ask and tell the window's procedure.
std::string GetWindowText(WindowHandle window);
int GetWindowTextLength(WindowHandle window);
void SetWindowText(WindowHandle window, std::string_view text);

// An index is an offset into the extra bytes, or a GWW_ or GWL_ constant. Setting returns the
// former value.
uint16_t GetWindowWord(WindowHandle window, int index);
uint16_t SetWindowWord(WindowHandle window, int index, uint16_t value);
uint32_t GetWindowLong(WindowHandle window, int index);
uint32_t SetWindowLong(WindowHandle window, int index, uint32_t value);

// The menu bar of a top-level window. SetMenu does not destroy the former one.
MenuHandle GetMenu(WindowHandle window);
bool SetMenu(WindowHandle window, MenuHandle menu);
void DrawMenuBar(WindowHandle window);

uint16_t GetWindowTask(WindowHandle window);

// Properties. A name that is an atom is written "#n".
bool SetProp(WindowHandle window, std::string_view name, uint16_t data);
uint16_t GetProp(WindowHandle window, std::string_view name);
uint16_t RemoveProp(WindowHandle window, std::string_view name);

/// Goes on while the visitor returns non-zero. Returns its last result, or -1 without properties.
using PropertyVisitor = std::function<int(WindowHandle, std::string_view name, uint16_t data)>;
int EnumProps(WindowHandle window, const PropertyVisitor& visit);

// The family. Siblings are ordered from the top down, and a new child goes to the bottom.

WindowHandle GetDesktopWindow();
WindowHandle GetDesktopHwnd();

/// A child's parent or a popup's owner.
WindowHandle GetParent(WindowHandle window);
WindowHandle SetParent(WindowHandle child, WindowHandle parent);
bool IsChild(WindowHandle parent, WindowHandle window);
WindowHandle GetWindow(WindowHandle window, int relation);
WindowHandle GetNextWindow(WindowHandle window, int relation);
WindowHandle GetTopWindow(WindowHandle parent);
WindowHandle GetLastActivePopup(WindowHandle owner);
bool AnyPopup();

/// A missing class name or text matches any.
WindowHandle FindWindow(std::optional<std::string_view> className,
                        std::optional<std::string_view> text);
WindowHandle WindowFromPoint(Point screenPoint);
WindowHandle ChildWindowFromPoint(WindowHandle parent, Point clientPoint);

/// Returns false to stop, and then the enumeration returns false.
using WindowVisitor = std::function<bool(WindowHandle, uint32_t parameter)>;
bool EnumWindows(const WindowVisitor& visit, uint32_t parameter);
bool EnumChildWindows(WindowHandle parent, const WindowVisitor& visit, uint32_t parameter);
bool EnumTaskWindows(uint16_t task, const WindowVisitor& visit, uint32_t parameter);

/// There is no help viewer, so only HELP_QUIT succeeds.
bool WinHelp(WindowHandle window, std::string_view file, int command, uint32_t data);

}  // namespace zem
