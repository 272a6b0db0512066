#pragma once

namespace zem {

/// Thrown to end the application, which catches it and shuts down in order.
struct ApplicationExit {
  int code;
};

}  // namespace zem
