#pragma once

#include <cstdint>

#include "platform/base/far_memory.h"

namespace zem {

/// One cell of the value stack. It has no tag: the token that fills it and the token that takes it
/// agree on what it holds.
///
///   a double                    all eight bytes
///   a long                      bytes 0-3; words, bytes and truth values are longs here
///   a string                    the address of its descriptor
///   a variable or an element    its address; for a boolean element the detail is the bit number
///   a whole array               the address of its descriptor; the detail is the element type
///   a record                    TYPE entry, size and address (see strings/)
class ValueSlot {
 public:
  template <typename T>
  T Get() const {
    static_assert(sizeof(T) <= sizeof bytes_);
    return Load<T>(bytes_);
  }

  template <typename T>
  void Set(const std::type_identity_t<T>& value) {
    static_assert(sizeof(T) <= sizeof bytes_);
    Store<T>(bytes_, value);
  }

  double Double() const { return Get<double>(); }
  int32_t Long() const { return Get<int32_t>(); }
  FarAddress Address() const { return Get<FarAddress>(); }
  uint8_t Detail() const { return bytes_[4]; }

  void SetDouble(double value) { Set<double>(value); }
  void SetLong(int32_t value) { Set<int32_t>(value); }
  void SetTruth(bool value) { SetLong(value ? -1 : 0); }
  void SetAddress(FarAddress address) { Set<FarAddress>(address); }
  void SetAddress(FarAddress address, uint8_t detail) {
    Set<uint64_t>(uint64_t{detail} << 32 | address);
  }

 private:
  uint8_t bytes_[8];
};
static_assert(sizeof(ValueSlot) == 8 && alignof(ValueSlot) == 1);

}  // namespace zem
