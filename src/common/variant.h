#pragma once

#include <cstdint>

namespace zem {

/// The four interpreters, named after their executables.
enum class Variant : uint8_t {
  Zemwin,    ///< 80286
  Zemwin3,   ///< 80386
  Zemwin7,   ///< 80286 with 80287
  Zemwin37,  ///< 80386 with 80387
};

constexpr bool Needs386(Variant variant) {
  return variant == Variant::Zemwin3 || variant == Variant::Zemwin37;
}

constexpr bool UsesCoprocessor(Variant variant) {
  return variant == Variant::Zemwin7 || variant == Variant::Zemwin37;
}

/// Set once, by StartInterpreter.
inline Variant gVariant = Variant::Zemwin37;

}  // namespace zem
