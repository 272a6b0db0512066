#include "platform/gdi/device/object_table.h"

#include <unordered_map>

#include "platform/gdi/objects.h"

namespace zem {
namespace gdi {
namespace {

/// Never destroyed: globals of other folders may delete their objects at exit.
std::unordered_map<uint16_t, std::shared_ptr<Object>>& Owners() {
  static auto* owners = new std::unordered_map<uint16_t, std::shared_ptr<Object>>;
  return *owners;
}

/// Handles are given out in a circle, so that a stale one stays invalid for as long as possible.
uint16_t gNextIndex = 0;

}  // namespace

constinit std::array<Object*, kHandleCount> gObjects{};

GdiHandle Register(std::shared_ptr<Object> object) {
  if (!object || Owners().size() == kHandleCount) return {};
  while (gObjects[gNextIndex] != nullptr) gNextIndex = (gNextIndex + 1) % kHandleCount;

  const GdiHandle handle(kFirstHandle + gNextIndex);
  object->handle = handle;
  gObjects[gNextIndex] = object.get();
  gNextIndex = (gNextIndex + 1) % kHandleCount;
  Owners().emplace(handle.value, std::move(object));
  return handle;
}

void Unregister(Object& object) {
  const uint16_t handle = std::exchange(object.handle, {}).value;
  gObjects[handle - kFirstHandle] = nullptr;
  Owners().erase(handle);
}

}  // namespace gdi

int CountGdiObjects() {
  return static_cast<int>(gdi::Owners().size());
}

}  // namespace zem
