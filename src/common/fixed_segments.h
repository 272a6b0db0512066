#pragma once

// The segments whose addresses are compiled into the handlers. The owner of each gives it its size
// with ResizeFixedBlock when the interpreter starts.

#include "platform/base/far_memory.h"

namespace zem {

inline constexpr Selector kValueStackSelector = kFirstApplicationSelector;
inline constexpr Selector kEmptyStringSelector = kFirstApplicationSelector + 1;
inline constexpr Selector kTempStringSelector = kFirstApplicationSelector + 2;
inline constexpr Selector kDataChainSelector = kFirstApplicationSelector + 3;
inline constexpr Selector kInterpreterStackSelector = kFirstApplicationSelector + 4;
inline constexpr Selector kContinuationSelector = kFirstApplicationSelector + 5;
inline constexpr Selector kTextArgumentSelector = kFirstApplicationSelector + 0x0F;

/// The first of two selectors for each name class.
inline constexpr Selector kValueArraySelector = kFirstApplicationSelector + 0x10;

/// The string block, of length 0 and without an owner, that every empty string points at.
inline constexpr FarAddress gEmptyString = MakeFar(kEmptyStringSelector);

}  // namespace zem
