#pragma once

// Code of one token each, which the core itself sends a run to. Two of them use token numbers that
// no program can hold.

#include "common/token.h"

namespace zem::core {

inline constexpr auto kTraceDoneToken = static_cast<TokenId>(0x6B5);
inline constexpr auto kErrorUnhandledToken = static_cast<TokenId>(0x6B6);

struct Continuations {
  TokenId end = TK_END;
  TokenId traceDone = kTraceDoneToken;
  TokenId errorUnhandled = kErrorUnhandledToken;
};

inline constexpr FarAddress kContinuations = MakeFar(kContinuationSelector);
inline constexpr FarAddress kEndOfRun = kContinuations + offsetof(Continuations, end);
inline constexpr FarAddress kTraceDone = kContinuations + offsetof(Continuations, traceDone);
inline constexpr FarAddress kErrorUnhandled =
    kContinuations + offsetof(Continuations, errorUnhandled);

}  // namespace zem::core
