/*
 * Makes, frees and checks arrays, each of which is a 16-byte descriptor in far memory that points
 * to one data block. DimArray turns the bounds into counts, allocates the block and writes the
 * descriptor last. ArrayView copies a descriptor and compares its claims with the block's real
 * size before it gives access to elements. Index arithmetic here starts from 0; the option base
 * matters only when a bound becomes a count.
 */
#include "strings/array.h"

#include <algorithm>

#include "strings/data_blocks.h"
#include "strings/string_space.h"

namespace zem {
namespace {

constexpr uint64_t kMaxArrayBytes = uint64_t{UINT8_MAX} * kSegmentBytes;

uint64_t BytesFor(uint64_t count, ArrayElementType type) {
  // Booleans are packed eight to a byte and rounded up, so 9 of them take 2 bytes.
  if (type == ArrayElementType::Bool) return (count + 7) / 8;
  return count * ElementBytes(static_cast<NameClass>(type));
}

/// The product of the counts. That of a spoilt descriptor is held at a size that no array has.
uint64_t TotalCount(const ArrayDescriptor& descriptor) {
  if (descriptor.dims == 0) return 0;
  // One dimension spreads its count over two words: 70000 is stored as 4464 and 1.
  if (descriptor.dims == 1) return MakeLong(descriptor.counts[0], descriptor.counts[1]);
  if (descriptor.dims > kMaxDimensions) return UINT32_MAX;
  uint64_t count = 1;
  for (int i = 0; i < descriptor.dims; ++i) {
    // Limiting the product at every step keeps it from overflowing 64 bits, and even as booleans
    // UINT32_MAX elements exceed kMaxArrayBytes.
    count = std::min<uint64_t>(count * descriptor.counts[i], UINT32_MAX);
  }
  return count;
}

// The bound is the highest index: 10 gives 11 elements with base 0 and 10 with base 1. In 64 bits
// the highest bound cannot overflow.
int64_t CountFor(int32_t bound) {
  return int64_t{bound} + 1 - gOptionBase;
}

ArrayDescriptor OneDimension(int32_t bound) {
  const int64_t count = CountFor(bound);
  if (count <= 0) RaiseError(ERR_EXEC_FORMAT);
  const auto stored = static_cast<uint32_t>(count);
  return {.dims = 1, .counts = {LowWord(stored), HighWord(stored)}};
}

ArrayDescriptor SeveralDimensions(std::span<const int32_t> bounds) {
  if (bounds.empty() || bounds.size() > kMaxDimensions) RaiseError(ERR_DIM_TOO_LARGE);
  ArrayDescriptor descriptor{.dims = static_cast<uint8_t>(bounds.size())};
  int64_t product = 1;
  // Goes from the last dimension to the first and tests the product before multiplying, so the
  // limit covers all dimensions but the first. Counts of 1000 and 100 pass with 100000 elements,
  // while 2, 300 and 300 fail because 300 * 300 is over 65535.
  for (size_t i = bounds.size(); i-- > 0;) {
    const int64_t count = CountFor(bounds[i]);
    if (count < 1 || count > UINT16_MAX || product > UINT16_MAX) RaiseError(ERR_DIM_TOO_LARGE);
    descriptor.counts[i] = static_cast<uint16_t>(count);
    product *= count;
  }
  return descriptor;
}

// Visits each string descriptor up to the end of the block. The range comes from the block and not
// from the counts, so it works before the descriptor is written and when its counts are spoilt.
template <typename Visitor>
void ForEachDescriptorIn(Selector block, Visitor visit) {
  const FarAddress end = MakeFar(block) + BytesLeftInBlock(MakeFar(block));
  for (FarAddress at = MakeFar(block); at < end; at += kStringDescriptorBytes) visit(at);
}

}  // namespace

void DimArray(FarAddress descriptor, ArrayElementType type, std::span<const int32_t> bounds) {
  if (ReadFar<ArrayDescriptor>(descriptor).dims != 0) RaiseError(ERR_REDIMENSION);
  ArrayDescriptor array = bounds.size() == 1 ? OneDimension(bounds[0]) : SeveralDimensions(bounds);
  const uint64_t bytes = BytesFor(TotalCount(array), type);
  if (bytes > kMaxArrayBytes) RaiseError(ERR_EXEC_FORMAT);

  array.data = strings::AllocDataBlock(static_cast<uint32_t>(bytes));
  // Exactly 64 KB gives 1 chunk and one byte more gives 2. The limit of kMaxArrayBytes keeps the
  // number within a byte.
  if (bytes >= kSegmentBytes) array.chunks = static_cast<uint8_t>((bytes - 1) / kSegmentBytes + 1);
  if (type == ArrayElementType::String) ForEachDescriptorIn(array.data, BindEmptyString);
  WriteFar<ArrayDescriptor>(descriptor, array);
}

void FreeArrayData(FarAddress descriptor, ArrayElementType type) {
  const auto array = ReadFar<ArrayDescriptor>(descriptor);
  if (array.dims == 0) return;
  // Cleared before the block is looked at, so the name is undimensioned even if its selector turns
  // out not to be a data block. The work goes on with the copy.
  WriteFar<ArrayDescriptor>(descriptor, {});
  if (!strings::IsDataBlock(array.data)) return;
  // The string descriptors lie inside the block, so their strings must be released before it is
  // freed.
  if (type == ArrayElementType::String) ForEachDescriptorIn(array.data, ReleaseString);
  strings::FreeDataBlock(array.data);
}

uint32_t ArrayElementCount(FarAddress descriptor) {
  return static_cast<uint32_t>(TotalCount(ReadFar<ArrayDescriptor>(descriptor)));
}

ArrayView::ArrayView(FarAddress descriptor, ArrayElementType type)
    : type_(type), descriptor_(ReadFar<ArrayDescriptor>(descriptor)) {
  // The type may come from a slot's detail byte, so it is checked before BytesFor uses it as a
  // class.
  if (type > ArrayElementType::String) RaiseError(ERR_ARRAY_TYPE);
  if (descriptor_.dims == 0) return;
  const uint64_t count = TotalCount(descriptor_);
  const uint64_t bytes = BytesFor(count, type);
  if (count == 0 || bytes > kMaxArrayBytes || bytes > BytesLeftInBlock(Data())) {
    RaiseError(ERR_BAD_ADDRESS);
  }
  count_ = static_cast<uint32_t>(count);
  bytes_ = static_cast<uint32_t>(bytes);
}

ArrayView::ArrayView(const ValueSlot& wholeArray)
    : ArrayView(wholeArray.Address(), static_cast<ArrayElementType>(wholeArray.Detail())) {}

uint32_t ArrayView::CountOf(int dimension) const {
  if (dimension < 0 || dimension >= Dimensions()) return 0;
  // The first count of a one-dimensional array is only the low word of its length, so the full
  // count is used.
  return Dimensions() == 1 ? count_ : descriptor_.counts[dimension];
}

int32_t ArrayView::Long(uint32_t element) const {
  if (element >= count_) RaiseError(ERR_INDEX_TOO_LARGE);
  switch (type_) {
    case ArrayElementType::Long:
      return Elements<int32_t>()[element];
    case ArrayElementType::Word:
      return Elements<int16_t>()[element];
    case ArrayElementType::Byte:
      return Bytes()[element];
    case ArrayElementType::Bool:
      // Element 10 is bit 2 of byte 1. A set bit gives -1, a clear one 0.
      return -(Bytes()[element / 8] >> element % 8 & 1);
    default:
      RaiseError(ERR_ARRAY_TYPE);
  }
}

FarAddress ArrayView::String(uint32_t element) const {
  if (element >= count_) RaiseError(ERR_INDEX_TOO_LARGE);
  if (type_ != ArrayElementType::String) RaiseError(ERR_ARRAY_TYPE);
  return Data() + element * kStringDescriptorBytes;
}

}  // namespace zem
