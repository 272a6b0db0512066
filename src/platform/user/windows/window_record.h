#pragma once

// What this folder knows of a window and of a class.
//
// Any message may end in the window being destroyed. So code that sends one holds a WindowRef,
// which keeps the record alive, and looks at `isDestroyed` afterwards.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/base/geometry.h"
#include "platform/user/window_class.h"

namespace zem::user {

struct ClassRecord : WindowClass {
  std::vector<uint8_t> extraBytes;
  FarBuffer farMenuName;  ///< Made when a program asks for the names' addresses.
  FarBuffer farName;
  bool isBuiltIn = false;
};

/// The base of what a built-in class keeps for each of its windows.
struct WindowState {
  virtual ~WindowState() = default;
};

struct WindowProperty {
  std::string name;
  uint16_t data;
};

struct Window;
struct PaintState;
using WindowRef = std::shared_ptr<Window>;

struct Window : std::enable_shared_from_this<Window> {
  WindowHandle handle;
  std::shared_ptr<ClassRecord> windowClass;
  FarAddress procedure = 0;
  ModuleHandle instance;
  uint32_t style = 0;
  uint32_t extendedStyle = 0;
  std::string text;  ///< What DefWindowProc keeps.
  uint16_t id = 0;   ///< Of a child.
  MenuHandle menu;   ///< Of a top-level window.
  std::vector<uint8_t> extraBytes;
  std::vector<WindowProperty> properties;
  std::unique_ptr<WindowState> state;

  Window* parent = nullptr;         ///< Null for the desktop and once destroyed.
  std::vector<WindowRef> children;  ///< From the top down.
  WindowHandle owner;
  WindowHandle lastActivePopup;

  Rect rect;    ///< In the parent's client coordinates.
  Rect client;  ///< In window coordinates.
  Rect restoredRect;
  std::optional<Point> iconPosition;
  bool restoresToMaximized = false;
  bool isHiddenWithOwner = false;
  bool owesSizeMessages = false;  ///< An overlapped window hears its size when first shown.
  bool owesFrameLayout = false;   ///< Its style has changed since the client area was worked out.

  bool isMdiChild = false;
  bool looksActive = false;
  int pressedCaptionButton = HTNOWHERE;
  bool isBeingDestroyed = false;
  bool isDestroyed = false;

  std::shared_ptr<PaintState> paint;

  bool Has(uint32_t styleBits) const { return (style & styleBits) == styleBits; }
  void SetStyle(uint32_t bits, bool on) { style = on ? style | bits : style & ~bits; }
  bool IsTopLevel() const { return parent != nullptr && parent->parent == nullptr; }
  /// True if it lies in another window, and not right on the desktop.
  bool IsInnerWindow() const { return parent != nullptr && !IsTopLevel(); }
  Rect WholeArea() const { return {0, 0, rect.Width(), rect.Height()}; }
  Rect ClientArea() const { return {0, 0, client.Width(), client.Height()}; }

  /// The window's state, made when first asked for. Null if it has one of another type, as when a
  /// program hands it to the procedure of a foreign class.
  template <typename State>
  State* StateAs() {
    if (!state) state = std::make_unique<State>();
    return dynamic_cast<State*>(state.get());
  }
};

/// Null for a stale, foreign or null handle.
WindowRef WindowOf(WindowHandle handle);

/// The root of all windows. Its children are the top-level windows.
Window& Desktop();

/// The window itself, or the ancestor that lies on the desktop.
Window& TopLevelOf(Window& window);

/// True if `window` is `ancestor` or lies within it.
bool IsWithin(const Window& window, const Window& ancestor);

/// True if the window and all its ancestors are visible and no ancestor is minimised.
bool IsShowing(const Window& window);

// Screen coordinates of the top left corners.
Point WindowOrigin(const Window& window);
Point ClientOrigin(const Window& window);

std::shared_ptr<ClassRecord> FindClass(std::string_view name);

/// The classes registered so far are the desktop's own, and cannot be unregistered.
void MarkClassesBuiltIn();

}  // namespace zem::user
