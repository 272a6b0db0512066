#pragma once

// The one table behind the handles of drawing objects, DCs and metafiles.

#include <array>
#include <memory>

#include "platform/base/handles.h"

namespace zem::gdi {

enum class Kind : uint8_t { Pen, Brush, Font, Bitmap, Palette, Region, Dc, Metafile };

/// The table and every DC that has it selected share an object, so it may outlive its handle.
struct Object : std::enable_shared_from_this<Object> {
  explicit Object(Kind objectKind) : kind(objectKind) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const Kind kind;
  /// Null once the object is deleted.
  GdiHandle handle;
};

template <Kind kOwnKind>
struct ObjectOfKind : Object {
  static constexpr Kind kKind = kOwnKind;
  ObjectOfKind() : Object(kOwnKind) {}
};

inline constexpr uint16_t kFirstHandle = 0x4000;
inline constexpr uint16_t kHandleCount = 0x4000;

/// Indexed by the handle less kFirstHandle. It is public only so that finding can be inlined.
extern std::array<Object*, kHandleCount> gObjects;

/// Null if there is none with that handle.
Object* FindStockObject(uint16_t handle);

inline Object* FindObject(uint16_t handle) {
  const unsigned index = handle - unsigned{kFirstHandle};
  return index < kHandleCount ? gObjects[index] : FindStockObject(handle);
}

template <typename T, typename Tag>
T* Find(Handle<Tag> handle) {
  Object* object = FindObject(handle.value);
  return object != nullptr && object->kind == T::kKind ? static_cast<T*>(object) : nullptr;
}

template <typename T>
std::shared_ptr<T> Share(T& object) {
  return std::static_pointer_cast<T>(object.shared_from_this());
}

/// Gives the object a handle. Returns null if the object is null or the table full.
GdiHandle Register(std::shared_ptr<Object> object);

/// Ends the handle, and with it the object unless somebody shares it.
void Unregister(Object& object);

}  // namespace zem::gdi
