// The Windows constants under their usual names. They are `int`, except the WS_ styles, which are
// `uint32_t`.
#pragma once

namespace zem {

// Programs know a constant NULL. With the macro out of the way its row is as harmless as the rest.
#pragma push_macro("NULL")
#undef NULL
#define ZEM_CONSTANT(name, value) inline constexpr auto name = value;
#include "platform/base/constants.def"
#undef ZEM_CONSTANT
#pragma pop_macro("NULL")

}  // namespace zem
