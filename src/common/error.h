#pragma once

#include <cstdint>
#include <string>

namespace zem {

/// Any signed byte is an error number; these are the ones that the system itself raises.
enum ErrorCode : int8_t {
#define ZEM_ERROR(number, name, text) name = number,
#include "common/errors.def"
#undef ZEM_ERROR
};

/// An error on its way to the run loop, which records it and offers it to ON ERROR GOSUB.
struct RaisedError {
  ErrorCode code;
};

/// An error that ends the run. It is caught at the run-error catch point.
struct RunError {
  ErrorCode code;
};

/// Throws RaisedError.
[[noreturn, gnu::cold]] void RaiseError(ErrorCode code);

/// Throws RunError: ON ERROR is passed by and ERR stays as it is. For failures outside a run too.
[[noreturn, gnu::cold]] void ThrowRunError(ErrorCode code);

/// The error's message, or "Error -126" and the like for a number that has none.
std::string FindErrorText(int16_t number);

}  // namespace zem
