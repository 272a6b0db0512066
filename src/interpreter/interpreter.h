#pragma once

// The interpreter as a whole: the folders below put together, for an application to drive.

#include <functional>

#include "common/variant.h"
#include "compiler/compiled_line.h"
#include "passes/structure_error.h"

namespace zem {

struct InterpreterOptions {
  Variant variant = Variant::Zemwin37;

  /// Asks whether the program shall stop, after Break and at STOP.
  std::function<bool()> askStop = [] { return true; };

  /// Asked at each Break poll after the Break key: true if the user has meanwhile asked in some
  /// other way for the run to end. That counts as Break.
  std::function<bool()> noticeQuit = [] { return false; };
};

/// Comes after StartDesktop, and leaves an empty program. False if there is no memory.
[[nodiscard]] bool StartInterpreter(InterpreterOptions options);

/// Runs the structure pass over the program and makes it ready to be entered.
StructureResult PrepareProgram();

// A run that does not end normally throws RunError (see ErrorPosition) or one of core/run_exits.h.

/// Prepares the program, releases what the last run left, and runs it; again after RUN or CHAIN.
StructureResult StartProgramRun();

/// Runs one ordinary line on the variables and windows as they are. If it calls a procedure, the
/// program must have been prepared. RUN and CHAIN go on with StartProgramRun, whose result this is.
StructureResult RunDirectLine(const CompiledLine& line);

}  // namespace zem
