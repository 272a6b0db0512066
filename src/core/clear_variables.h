#pragma once

namespace zem {

/// Empties all variables, arrays, records and strings, closes the channels and disarms the event
/// procedures. The entries of procedures, functions and labels stay.
void ClearVariables();

}  // namespace zem
