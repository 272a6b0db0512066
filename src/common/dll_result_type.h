#pragma once

#include <cstdint>

namespace zem {

/// What DECL says that a DLL function returns. The numbers are a part of the file format.
enum class DllResultType : uint8_t { Long = 1, Word, UnsignedWord, Byte, SignedByte };

}  // namespace zem
