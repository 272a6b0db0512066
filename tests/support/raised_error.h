#pragma once

#include "common/error.h"

namespace zem::test {

/// The number of the error that the action raises; 0 if it raises none.
template <typename Action>
int ErrorOf(Action action) {
  try {
    action();
  } catch (const RaisedError& error) {
    return error.code;
  }
  return 0;
}

}  // namespace zem::test
