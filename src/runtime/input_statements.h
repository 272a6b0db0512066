#pragma once

namespace zem::runtime {

/// The next item of the current channel, which must be a number. The console asks until it gets
/// one, or a Break.
double ReadInputNumber();

}  // namespace zem::runtime
