#pragma once

#include "common/handler_table.h"

namespace zem {

/// The handlers that are not inlined into the loop. A token that has none ends the run with an
/// error.
inline HandlerTable gHandlerTable;

void InstallCoreHandlers(HandlerTable& table);

/// Does the run loop know what to do with the token, by itself or through gHandlerTable?
bool HasHandler(TokenId token);

/// Runs the code, on empty stacks, up to its TK_END. Throws RunError, or one of run_exits.h.
void RunProgram(FarAddress start);

/// True inside RunProgram, where there is a line for an error to be raised in.
bool IsInsideRun();

/// Ends the run, past ON ERROR, if what the program has made fills the host's memory.
void RequireHostMemory();

/// For a handler: the run ends normally once the handler has returned.
void EndRun(Cursors& cursors);

}  // namespace zem
