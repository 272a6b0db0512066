#pragma once

// Counting in rows instead of lines. A folded procedure takes one row, which shows its header, and
// the place behind the last line takes one too.

namespace zem::ide {

/// The line itself, or the header of the folded procedure that hides it.
int VisibleLineOf(int line);

/// The line that many rows further down; at most LineCount().
int LineBelow(int line, int rows = 1);

/// The line that many rows further up; at least 0.
int LineAbove(int line, int rows = 1);

}  // namespace zem::ide
