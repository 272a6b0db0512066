#include "interpreter/handlers.h"

#include "core/run_loop.h"
#include "numbers/number_handlers.h"
#include "runtime/runtime_handlers.h"
#include "strings/string_handlers.h"

namespace zem {

void InstallAllHandlers() {
  gHandlerTable = {};
  InstallCoreHandlers(gHandlerTable);

  InstallNumberHandlers(gHandlerTable);

  InstallStringHandlers(gHandlerTable);

  InstallRuntimeHandlers(gHandlerTable);
}

}  // namespace zem
