#pragma once

// The resources of loaded libraries, as bytes.

#include <span>

#include "platform/base/handles.h"
#include "platform/base/resource_name.h"

namespace zem {

using ResourceHandle = Handle<struct ResourceTag>;

ResourceHandle FindResource(ModuleHandle module, const ResourceName& name,
                            const ResourceName& type);
uint16_t SizeofResource(ModuleHandle module, ResourceHandle resource);

/// Loads are counted, and give the same block until as many frees have followed.
MemoryHandle LoadResource(ModuleHandle module, ResourceHandle resource);
FarAddress LockResource(MemoryHandle memory);

/// False on success.
bool FreeResource(MemoryHandle memory);

/// An empty block, by default of the resource's size.
MemoryHandle AllocResource(ModuleHandle module, ResourceHandle resource, uint32_t bytes);

/// Opens the library's file at the resource. Returns a file handle, or -1.
int AccessResource(ModuleHandle module, ResourceHandle resource);

/// Has LoadResource call the procedure for resources of that type, and returns the previous one.
FarAddress SetResourceHandler(ModuleHandle module, const ResourceName& type, FarAddress procedure);

/// Good while the library is loaded; none if it has no such resource.
std::span<const uint8_t> ResourceBytes(ModuleHandle module, const ResourceName& name,
                                       const ResourceName& type);

}  // namespace zem
