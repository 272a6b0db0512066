/*
 * Throws errors as one of two exception types, and finds their messages in a table generated from
 * errors.def.
 */
#include "common/error.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/ansi_text.h"

namespace zem {
namespace {

struct ErrorMessage {
  ErrorCode code;
  std::string_view text;
};

constexpr ErrorMessage kErrorMessageTable[] = {
#define ZEM_ERROR(number, name, text) {name, text##_ansi},
#include "common/errors.def"
#undef ZEM_ERROR
};

}  // namespace

void RaiseError(ErrorCode code) {
  throw RaisedError{code};
}

void ThrowRunError(ErrorCode code) {
  throw RunError{code};
}

std::string FindErrorText(int16_t number) {
  for (const auto& [code, text] : kErrorMessageTable) {
    // An entry with an empty text falls through to the numbered form.
    if (code == number && !text.empty()) return std::string(text);
  }
  char text[16];
  // Limited to three digits: -1234 becomes "Error -999", which fits the buffer.
  const int digits = std::min(std::abs(number), 999);
  std::snprintf(text, sizeof text, "Error %c%03d", number < 0 ? '-' : ' ', digits);
  return text;
}

}  // namespace zem
