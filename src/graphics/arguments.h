#pragma once

// How the graphics statements take their arguments: as 16 bits each, but for colours and raster
// operations.

#include <algorithm>
#include <tuple>

#include "common/word_arguments.h"
#include "platform/base/handles.h"
#include "winrt/program_windows.h"

namespace zem::graphics {

template <typename HandleType>
HandleType PopHandle(Cursors& cursors) {
  return HandleType(LowWord(cursors.PopLong()));
}

/// A figure that reaches beyond the plane is cut off there, instead of coming in on the other side.
constexpr int WithinPlane(int coordinate) {
  return std::clamp(coordinate, INT16_MIN, INT16_MAX);
}

/// A statement that only passes its arguments to a drawing function, behind the output DC.
template <auto kFunction, int kCount>
void CallOnOutput(Cursors& cursors) {
  std::apply([](auto... words) { kFunction(gOutputDc, words...); }, PopWords<kCount>(cursors));
}

/// A statement that is accepted and does nothing.
template <int kCount>
void IgnoreArguments(Cursors& cursors) {
  cursors.Drop(kCount);
}

}  // namespace zem::graphics
