/*
 * Builds the table through which tokens reach their handlers. Each folder adds its own entries,
 * and RANDOMIZE is added here. The same call also sets the graphics hooks and exports the API
 * functions, so it must come before a program is run.
 */
#include "interpreter/handlers.h"

#include "core/run_loop.h"
#include "graphics/graphics_handlers.h"
#include "interpreter/program_lister.h"
#include "matrix/matrix_handlers.h"
#include "numbers/number_handlers.h"
#include "numbers/random.h"
#include "platform/user/desktop.h"
#include "runtime/runtime_handlers.h"
#include "strings/string_handlers.h"
#include "winapi/api_exports.h"
#include "winapi/api_handlers.h"
#include "winrt/run_time_state.h"

namespace zem {
namespace {

/// Stands here because the numbers know no clock.
void Randomize(Cursors& cursors) {
  const auto seed = static_cast<uint32_t>(cursors.PopLong());
  // A seed of 0 asks for a start that differs from run to run; any other value gives a repeatable
  // sequence.
  SeedRandom(seed != 0 ? seed : GetTickCount());
}

}  // namespace

void InstallAllHandlers() {
  // Emptied first, so that a second call does not build on old entries.
  gHandlerTable = {};
  InstallCoreHandlers(gHandlerTable);

  InstallNumberHandlers(gHandlerTable);
  gHandlerTable.Add(TK_RANDOMIZE, Randomize);
  InstallMatrixHandlers(gHandlerTable);

  InstallGraphicsHandlers(gHandlerTable);
  gGraphicsHooks = &GetGraphicsHooks();

  InstallStringHandlers(gHandlerTable);

  InstallRuntimeHandlers(gHandlerTable);
  InstallListStatements(gHandlerTable);
  InstallWindowHandlers(gHandlerTable);

  InstallApiHandlers(gHandlerTable);
  ExportApiFunctions();
}

}  // namespace zem
