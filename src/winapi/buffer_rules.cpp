/*
 * Works out from a call's arguments how many bytes a buffer must have, and whether the address
 * given for it meets that. KeepsRule settles the permitted non-addresses and the measured buffers
 * first, and asks BytesOf for a length in the remaining cases.
 */
#include "winapi/buffer_rules.h"

#include <algorithm>

#include "platform/base/far_memory.h"
#include "platform/base/geometry.h"
#include "platform/gdi/bitmap.h"

namespace zem::winapi {
namespace {

/// No length that a program names can be taken for a text's.
constexpr uint64_t kLongestBuffer = kToTheZero - 1;

uint16_t WordAt(const ValueSlot* arguments, size_t position) {
  return LowWord(arguments[position].Address());
}

int16_t IntAt(const ValueSlot* arguments, size_t position) {
  return static_cast<int16_t>(arguments[position].Address());
}

uint32_t PolygonPointBytes(FarAddress counts, uint16_t count) {
  // The counts lie in the program's memory too, so they are checked before they are read; if they
  // cannot be read, the points come to 0 bytes.
  const auto words = CheckedBytes(counts, count * sizeof(int16_t));
  if (!words) return 0;
  uint32_t points = 0;
  for (uint16_t i = 0; i < count; ++i) {
    // A negative count adds nothing: 3, -1 and 4 make 7 points.
    points += std::max<int16_t>(Load<int16_t>(words->data() + i * sizeof(int16_t)), 0);
  }
  return points * sizeof(Point);
}

}  // namespace

uint32_t BytesOf(const Extent& extent, const ValueSlot* arguments) {
  using enum Extent::Kind;
  switch (extent.kind) {
    case Measured:
    case ToTheZero:
      return kToTheZero;
    case Fixed:
      return extent.unit;
    case WordCount:
      return WordAt(arguments, extent.first) * extent.unit;
    case LongCount:
      // The cap keeps a huge count from being read as the mark for a text up to its zero.
      return std::min<uint64_t>(arguments[extent.first].Address(), kLongestBuffer);
    case WordRange: {
      const int first = IntAt(arguments, extent.first);
      const int last = IntAt(arguments, extent.second);
      // Both ends are included: 65 to 90 with a unit of 2 gives 26 * 2 = 52 bytes. The difference
      // is taken in int, so even -32768 to 32767 does not overflow.
      return last < first ? 0 : static_cast<uint32_t>(last - first + 1) * extent.unit;
    }
    case CountedText: {
      // `first` is the text's own position here, and its count is the argument behind it.
      const uint16_t count = WordAt(arguments, extent.first + 1);
      return count == UINT16_MAX ? kToTheZero : count;
    }
    case BitmapBits:
      return std::min<uint64_t>(
          BitmapBytes(IntAt(arguments, extent.first), IntAt(arguments, extent.first + 1),
                      IntAt(arguments, extent.first + 2), IntAt(arguments, extent.first + 3)),
          kLongestBuffer);
    case PolygonPoints:
      return PolygonPointBytes(arguments[extent.first].Address(), WordAt(arguments, extent.second));
  }
  return 0;
}

bool KeepsRule(const BufferRule& rule, const ValueSlot* arguments) {
  const FarAddress address = arguments[rule.position].Address();
  // The exemptions come before any look at memory, because such a value is no address.
  if (rule.instead == Instead::Null && address == 0) return true;
  if (rule.instead == Instead::Number && SelectorOf(address) == 0) return true;
  if (rule.IsMeasured()) return BytesLeftInBlock(address) != 0;
  return BufferFits(address, rule.access, BytesOf(rule.extent, arguments));
}

}  // namespace zem::winapi
