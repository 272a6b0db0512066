/*
 * Finds resources in a library's list and hands out their bytes, either as a view of the library's
 * file or as counted memory blocks. Find and BytesOf turn a handle into an entry and its bytes,
 * and reject null and out-of-range handles for the functions built on them. LoadResource records
 * its blocks in the module's loadedResources, where FreeResource later looks them up by memory
 * handle.
 */
#include "platform/kernel/resources.h"

#include <algorithm>
#include <utility>

#include "platform/base/constants.h"
#include "platform/dos/files.h"
#include "platform/kernel/global_heap.h"
#include "platform/kernel/module_table.h"

namespace zem {
namespace {

using kernel::FindModule;
using kernel::ModulePointer;
using kernel::NeResource;

/// A handle is the resource's place in its module's list, counted from 1.
const NeResource* Find(const ModulePointer& module, ResourceHandle resource) {
  if (!module || !resource || resource.value > module->resources.size()) return nullptr;
  return &module->resources[resource.value - 1];
}

std::span<const uint8_t> BytesOf(const ModulePointer& module, ResourceHandle resource) {
  const NeResource* found = Find(module, resource);
  if (found == nullptr) return {};
  // subspan does not check its range, so the entry's offset and size must lie inside the file.
  return AsBytes(module->file).subspan(found->offset, found->bytes);
}

// Needs a valid handle, since the result of Find is used unchecked; LoadResource tests it first. A
// handler of 0 counts as none, and the bytes are then copied.
MemoryHandle Read(const ModulePointer& module, ResourceHandle resource) {
  const auto handler = module->resourceHandlers.find(Find(module, resource)->type);
  if (handler == module->resourceHandlers.end() || handler->second == 0) {
    return GlobalCopyOf(BytesOf(module, resource));
  }
  const uint16_t arguments[] = {0, module->handle.value, resource.value};
  return MemoryHandle(LowWord(CallFarProcedure(handler->second, arguments)));
}

}  // namespace

ResourceHandle FindResource(ModuleHandle module, const ResourceName& name,
                            const ResourceName& type) {
  const ModulePointer found = FindModule(module);
  // The first match wins. Index 0 becomes handle 1, which leaves 0 to mean not found.
  for (size_t index = 0; found && index < found->resources.size(); ++index) {
    const NeResource& resource = found->resources[index];
    if (resource.name == name && resource.type == type) return ResourceHandle(LowWord(index + 1));
  }
  return {};
}

uint16_t SizeofResource(ModuleHandle module, ResourceHandle resource) {
  // Clamped rather than cut: 70000 bytes give 65535, not 4464.
  return LowWord(std::min<size_t>(BytesOf(FindModule(module), resource).size(), UINT16_MAX));
}

MemoryHandle LoadResource(ModuleHandle module, ResourceHandle resource) {
  const ModulePointer found = FindModule(module);
  if (Find(found, resource) == nullptr) return {};
  if (!found->loadedResources.contains(resource.value)) {
    const MemoryHandle memory = Read(found, resource);
    // A failed read is not recorded, so the next load tries again.
    if (!memory) return {};
    found->loadedResources[resource.value] = {memory};
  }
  kernel::LoadedResource& loaded = found->loadedResources[resource.value];
  ++loaded.loads;
  return loaded.memory;
}

FarAddress LockResource(MemoryHandle memory) {
  return GlobalLock(memory);
}

bool FreeResource(MemoryHandle memory) {
  for (const ModulePointer& module : kernel::Modules()) {
    auto& loaded = module->loadedResources;
    const auto found = std::find_if(loaded.begin(), loaded.end(),
                                    [&](const auto& each) { return each.second.memory == memory; });
    if (found == loaded.end()) continue;
    // After two loads, the first free stops here and keeps the block; the second goes on to
    // release it.
    if (--found->second.loads != 0) return false;
    loaded.erase(found);
    break;
  }
  // A block without an entry, such as one from AllocResource, comes straight here. A null handle
  // is reported as a failure.
  return !memory || GlobalFree(memory);
}

MemoryHandle AllocResource(ModuleHandle module, ResourceHandle resource, uint32_t bytes) {
  const NeResource* found = Find(FindModule(module), resource);
  if (found == nullptr) return {};
  return GlobalAlloc(GMEM_MOVEABLE, bytes != 0 ? bytes : found->bytes);
}

int AccessResource(ModuleHandle module, ResourceHandle resource) {
  const ModulePointer library = FindModule(module);
  const NeResource* found = Find(library, resource);
  if (found == nullptr) return -1;
  const auto file = DosOpen(library->path, FileAccess::Read);
  if (file && DosSeek(*file, found->offset, SeekOrigin::Start)) return *file;
  DosClose(file.ValueOr(-1));
  return -1;
}

FarAddress SetResourceHandler(ModuleHandle module, const ResourceName& type, FarAddress procedure) {
  const ModulePointer found = FindModule(module);
  // A type without a handler first gets an entry of 0, so 0 is returned. Blocks already loaded
  // stay as they are.
  return found ? std::exchange(found->resourceHandlers[type], procedure) : 0;
}

std::span<const uint8_t> ResourceBytes(ModuleHandle module, const ResourceName& name,
                                       const ResourceName& type) {
  return BytesOf(FindModule(module), FindResource(module, name, type));
}

}  // namespace zem
