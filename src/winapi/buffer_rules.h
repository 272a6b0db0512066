#pragma once

// What a system function does with each address that a program hands it, and how long the buffer
// there must be. Most rules follow from the type of the parameter (parameters.h); a row of the
// table gives the rest, for the spans that have no count of their own and for the plain addresses.
//
//   Reads         the text up to its zero, or the bytes of its length, all inside one block
//   Fills         the bytes of its length, all inside one block
//   FillsAtMost   up to its length; a buffer that runs past its block's end counts as ending there
//
// A call whose buffer breaks its rule does nothing and gives the row's failure value. A FillsAtMost
// function never reports more than its buffer could take inside the block: where it would give the
// length that it needs, it gives 0.
//
// The other addresses have no rule here: a procedure is code; a message's parameter follows the
// rules of the message (platform/user/controls/message_buffers.h); and where another argument says
// what the value is, the function reads it by that (the content of a menu item, the data of
// GrayString, the input of Escape, the parameters of LoadModule, the creation parameter of a
// window).

#include <cstddef>
#include <cstdint>

#include "common/value_slot.h"
#include "platform/base/far_memory.h"

namespace zem::winapi {

using Access = BufferAccess;

/// What an argument may be instead of an address.
enum class Instead : uint8_t {
  Nothing,
  Null,    ///< 0, for no buffer at all
  Number,  ///< anything with the selector 0, which the function takes for a number
};

/// How long a buffer is, from the call's arguments (argument 0 first).
struct Extent {
  enum class Kind : uint8_t {
    Measured,       ///< follows from what lies there, which the function measures itself
    ToTheZero,      ///< a text up to its zero
    Fixed,          ///< `unit` bytes
    WordCount,      ///< the word at `first` counts elements of `unit` bytes
    LongCount,      ///< the long at `first` counts bytes
    WordRange,      ///< the words at `first` and `second` are the first and last element
    CountedText,    ///< the word behind `first` counts bytes, or is -1 for a text to its zero
    BitmapBits,     ///< the width, height, planes and bits per pixel from `first` on
    PolygonPoints,  ///< the points of polygons: counts at `first`, `second` of them
  };

  Kind kind = Kind::Measured;
  uint8_t first = 0;
  uint8_t second = 0;
  uint32_t unit = 1;
};

constexpr Extent ToTheZero() {
  return {Extent::Kind::ToTheZero};
}
constexpr Extent Fixed(uint32_t bytes) {
  return {Extent::Kind::Fixed, 0, 0, bytes};
}
constexpr Extent WordCount(uint8_t position, uint32_t unit = 1) {
  return {Extent::Kind::WordCount, position, 0, unit};
}
constexpr Extent LongCount(uint8_t position) {
  return {Extent::Kind::LongCount, position};
}
constexpr Extent WordRange(uint8_t first, uint8_t last, uint32_t unit) {
  return {Extent::Kind::WordRange, first, last, unit};
}
constexpr Extent CountedText(uint8_t position) {
  return {Extent::Kind::CountedText, position};
}
constexpr Extent BitmapBits(uint8_t width) {
  return {Extent::Kind::BitmapBits, width};
}
constexpr Extent PolygonPoints(uint8_t counts, uint8_t count) {
  return {Extent::Kind::PolygonPoints, counts, count};
}

struct BufferRule {
  uint8_t position = UINT8_MAX;  ///< The argument; UINT8_MAX for none.
  Access access = Access::Reads;
  Extent extent = {};
  Instead instead = Instead::Nothing;

  constexpr bool IsDeclared() const { return position != UINT8_MAX; }
  constexpr bool IsMeasured() const { return extent.kind == Extent::Kind::Measured; }
};

/// The bytes that the rule asks for, or kToTheZero. Not for a Measured one.
uint32_t BytesOf(const Extent& extent, const ValueSlot* arguments);

/// Whether the buffer at its argument keeps its rule, as far as the arguments tell. The bytes of a
/// buffer whose length follows from its content are left to the function.
bool KeepsRule(const BufferRule& rule, const ValueSlot* arguments);

}  // namespace zem::winapi
