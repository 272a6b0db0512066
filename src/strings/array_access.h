#pragma once

// The handlers that read, write and refer to array elements. The run loop inlines them.
//
// They trust a descriptor's counts. An element's address wraps inside far memory, so a spoilt
// descriptor can do no more harm than a POKE.

#include "common/variable_storage.h"
#include "strings/array.h"
#include "strings/string_space.h"

namespace zem::strings {

/// An element by its array's data and its number in there.
struct Element {
  FarAddress data;
  uint32_t number;

  template <typename Value>
  FarAddress Address() const {
    if constexpr (std::is_same_v<Value, Boolean>) return data + number / 8;
    return data + number * uint32_t{sizeof(Value)};
  }

  uint8_t Bit() const { return number % 8; }
};

/// The fields of an ArrayDescriptor, each read only when it is needed.
class DescriptorFields {
 public:
  explicit DescriptorFields(const uint8_t* bytes) : bytes_(bytes) {}

  uint8_t Dimensions() const { return bytes_[offsetof(ArrayDescriptor, dims)]; }
  uint32_t OnlyCount() const { return Load<uint32_t>(bytes_ + offsetof(ArrayDescriptor, counts)); }
  FarAddress Data() const {
    return MakeFar(Load<Selector>(bytes_ + offsetof(ArrayDescriptor, data)));
  }
  uint32_t Count(int dimension) const {
    return Load<uint16_t>(bytes_ + offsetof(ArrayDescriptor, counts) + 2 * dimension);
  }

 private:
  const uint8_t* bytes_;
};

template <typename Value>
FarRef<ArrayDescriptor> NextArray(Cursors& cursors) {
  return NextElement<ArrayDescriptor>(cursors, ArrayClassOf(kClassOf<Value>));
}

/// An index as an offset into a dimension. One below the base wraps and is too large.
inline uint32_t CheckedIndex(const ValueSlot& index, uint32_t count) {
  const uint32_t offset = index.Get<uint32_t>() - static_cast<uint32_t>(gOptionBase);
  if (offset >= count) [[unlikely]] {
    RaiseError(ERR_INDEX_TOO_LARGE);
  }
  return offset;
}

/// The number of the element that `count` indices name, the last one being in `top`.
uint32_t ElementNumber(DescriptorFields array, const ValueSlot* top, int count);

// The two ways in which a token names an element. Pop takes the operands and the indices.

struct OneIndex {
  template <typename Value>
  static Element Pop(Cursors& cursors) {
    const DescriptorFields array(NextArray<Value>(cursors).Bytes());
    if (array.Dimensions() != 1) [[unlikely]] {
      RaiseError(ERR_NOT_ONE_DIMENSIONAL);
    }
    return {array.Data(), CheckedIndex(cursors.Pop(), array.OnlyCount())};
  }
};

struct SeveralIndices {
  template <typename Value>
  static Element Pop(Cursors& cursors) {
    const DescriptorFields array(NextArray<Value>(cursors).Bytes());
    const uint16_t count = cursors.NextWord();
    if (count == 2 && array.Dimensions() == 2) [[likely]] {
      const uint32_t second = CheckedIndex(cursors.Pop(), array.Count(1));
      const uint32_t first = CheckedIndex(cursors.Pop(), array.Count(0));
      return {array.Data(), first + array.Count(0) * second};
    }
    const uint32_t number = ElementNumber(array, cursors.valueTop, count);
    cursors.Drop(count);
    return {array.Data(), number};
  }
};

/// indices -- value
template <typename Value, typename Indices = OneIndex>
inline void ReadElement(Cursors& cursors) {
  const Element element = Indices::template Pop<Value>(cursors);
  const FarAddress address = element.Address<Value>();
  if constexpr (std::is_same_v<Value, double>) {
    cursors.PushDouble(cursors.At<double>(address));
  } else if constexpr (std::is_same_v<Value, Boolean>) {
    cursors.PushLong(-(cursors.At<uint8_t>(address) >> element.Bit() & 1));
  } else {
    cursors.PushLong(cursors.At<Value>(address));
  }
}

inline uint8_t WithBit(uint8_t byte, int bit, bool set) {
  return static_cast<uint8_t>((byte & ~(1 << bit)) | (set ? 1 : 0) << bit);
}

/// indices value --
template <typename Value, typename Indices = OneIndex>
inline void WriteElement(Cursors& cursors) {
  using Operand = std::conditional_t<std::is_same_v<Value, double>, double, uint32_t>;
  const auto value = cursors.Pop().Get<Operand>();
  const Element element = Indices::template Pop<Value>(cursors);
  const FarAddress address = element.Address<Value>();
  if constexpr (std::is_same_v<Value, StringDescriptor>) {
    AssignString(address, value);
  } else if constexpr (std::is_same_v<Value, Boolean>) {
    FarRef<uint8_t> byte = cursors.At<uint8_t>(address);
    byte = WithBit(byte, element.Bit(), value != 0);
  } else {
    cursors.At<Value>(address) = static_cast<Value>(value);
  }
}

/// indices -- address. That of a string element is a string value.
template <typename Value, typename Indices = OneIndex>
inline void ReferToElement(Cursors& cursors) {
  const Element element = Indices::template Pop<Value>(cursors);
  if constexpr (std::is_same_v<Value, Boolean>) {
    cursors.Push().SetAddress(element.Address<Value>(), element.Bit());
  } else {
    cursors.PushAddress(element.Address<Value>());
  }
}

}  // namespace zem::strings
