/*
 * Supplies the memory and module functions whose arguments need translation: discarding is a
 * reallocation to size 0, and the data segment locks ignore their argument and use the current
 * segment.
 */
#include "platform/base/constants.h"
#include "platform/kernel/global_heap.h"
#include "platform/kernel/local_heap.h"
#include "platform/kernel/modules.h"
#include "winapi/adapters.h"

namespace zem::winapi {
namespace {

constexpr Selector kCurrentDataSegment = 0xFFFF;

}  // namespace

MemoryHandle GlobalDiscard(MemoryHandle memory) {
  return GlobalReAlloc(memory, 0, GMEM_MOVEABLE);
}

uint16_t LocalDiscard(uint16_t memory) {
  return LocalReAlloc(memory, 0, LMEM_MOVEABLE);
}

MemoryHandle LockData(uint16_t) {
  return LockSegment(kCurrentDataSegment);
}

bool UnlockData(uint16_t) {
  return UnlockSegment(kCurrentDataSegment);
}

ModuleHandle GetModuleHandle(FarAddress nameOrInstance) {
  if (SelectorOf(nameOrInstance) == 0) {
    // With the selector 0 the low word is an instance handle, which is given back if it is nonzero
    // and its module is in use. Any other value must point to a readable name.
    const ModuleHandle instance(OffsetOf(nameOrInstance));
    return instance && GetModuleUsage(instance) != 0 ? instance : ModuleHandle();
  }
  const std::optional<std::string_view> name = CheckedText(nameOrInstance);
  return name ? zem::GetModuleHandle(*name) : ModuleHandle();
}

}  // namespace zem::winapi
