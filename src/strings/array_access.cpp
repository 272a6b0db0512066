/*
 * Turns several indices into one element number, for the cases that SeveralIndices does not work
 * out itself.
 */
#include "strings/array_access.h"

namespace zem::strings {

// Starts with the last index, in the top slot, and moves down without popping. In an array of 3 by
// 4, indices 1 and 2 with base 0 give 2 * 3 + 1 = 7.
uint32_t ElementNumber(DescriptorFields array, const ValueSlot* top, int count) {
  if (count != array.Dimensions() || count == 0 || count > kMaxDimensions) {
    RaiseError(ERR_DIMENSION_COUNT);
  }
  if (count == 1) return CheckedIndex(*top, array.OnlyCount());
  uint32_t number = 0;
  for (int dimension = count - 1; dimension >= 0; --dimension, --top) {
    number = number * array.Count(dimension) + CheckedIndex(*top, array.Count(dimension));
  }
  return number;
}

}  // namespace zem::strings
