#pragma once

// Arrays: their descriptors, making and freeing them, and a checked view for whole-array work.

#include <span>

#include "common/cursors.h"
#include "common/name_class.h"

namespace zem {

/// In the order of the array classes. A whole-array slot carries it as its detail.
enum class ArrayElementType : uint8_t { Float, Long, Bool, Word, Byte, String };

inline constexpr int kMaxDimensions = 6;

/// All zero while the array is not dimensioned.
struct [[gnu::packed]] ArrayDescriptor {
  uint8_t dims;
  uint8_t chunks;  ///< 0 for data of less than 64 KB, else the number of its selectors
  /// The element count of each dimension. A single dimension has a 32-bit count in the first two.
  uint16_t counts[kMaxDimensions];
  Selector data;  ///< the first selector of the one block that holds all elements
};
static_assert(sizeof(ArrayDescriptor) == 16);

/// The lowest index of every array: 0 or 1.
inline constinit int32_t gOptionBase = 0;

/// The first index varies fastest. On an error the array stays undimensioned.
void DimArray(FarAddress descriptor, ArrayElementType type, std::span<const int32_t> bounds);

void FreeArrayData(FarAddress descriptor, ArrayElementType type);

/// What DIM? gives: 0 for an array that is not dimensioned.
uint32_t ArrayElementCount(FarAddress descriptor);

/// An array as it is at one moment. Elements are numbered from 0, whatever OPTION BASE says.
class ArrayView {
 public:
  /// An array that is not dimensioned has no dimensions and no elements. A descriptor that claims
  /// more than its block holds raises ERR_BAD_ADDRESS, so the counts can be trusted.
  ArrayView(FarAddress descriptor, ArrayElementType type);
  explicit ArrayView(const ValueSlot& wholeArray);

  ArrayElementType Type() const { return type_; }
  int Dimensions() const { return descriptor_.dims; }
  uint32_t Count() const { return count_; }

  /// The elements along one dimension, the first being 0; 0 for a dimension that is not there.
  uint32_t CountOf(int dimension) const;

  /// Whether the data takes 64 KB or more.
  bool IsChunked() const { return descriptor_.chunks != 0; }

  FarAddress Data() const { return MakeFar(descriptor_.data); }
  std::span<uint8_t> Bytes() const { return {FarBytes(Data()), bytes_}; }

  /// T is the elements' type: double, int32_t, int16_t, uint8_t, or FarAddress for strings.
  template <typename T>
  std::span<T> Elements() const {
    return {reinterpret_cast<T*>(FarBytes(Data())), bytes_ / sizeof(T)};
  }

  // These two raise ERR_INDEX_TOO_LARGE beyond the end, and ERR_ARRAY_TYPE for another type.

  /// An element of a long, word, byte or boolean array.
  int32_t Long(uint32_t element) const;

  /// The descriptor of an element of a string array, for TextOf and AssignText.
  FarAddress String(uint32_t element) const;

 private:
  ArrayElementType type_;
  ArrayDescriptor descriptor_;
  uint32_t count_ = 0;
  uint32_t bytes_ = 0;
};

inline ArrayView PopArray(Cursors& cursors) {
  return ArrayView(cursors.Pop());
}

}  // namespace zem
