#pragma once

// The 16-bit handles of the platform layer. A default-constructed handle is null.

#include <compare>
#include <cstdint>

namespace zem {

template <typename Tag>
struct Handle {
  uint16_t value = 0;

  constexpr Handle() = default;
  constexpr explicit Handle(uint16_t number) : value(number) {}

  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr auto operator<=>(Handle, Handle) = default;
};

using AcceleratorHandle = Handle<struct AcceleratorTag>;
using DcHandle = Handle<struct DcTag>;
using IconHandle = Handle<struct IconTag>;
using CursorHandle = IconHandle;
using MemoryHandle = Handle<struct MemoryTag>;
using MenuHandle = Handle<struct MenuTag>;
using MetafileHandle = Handle<struct MetafileTag>;
using ModuleHandle = Handle<struct ModuleTag>;
using WindowHandle = Handle<struct WindowTag>;

/// Anything that can be selected into a device context. The kinds share one type, as they share
/// SelectObject and DeleteObject; the other names only say what is meant.
using GdiHandle = Handle<struct GdiTag>;
using BitmapHandle = GdiHandle;
using BrushHandle = GdiHandle;
using FontHandle = GdiHandle;
using PaletteHandle = GdiHandle;
using PenHandle = GdiHandle;
using RegionHandle = GdiHandle;

}  // namespace zem
