#include "core/clear_variables.h"

#include "common/name_class.h"
#include "core/event_procedures.h"
#include "core/line_start.h"
#include "core/run_environment.h"
#include "strings/string_handlers.h"

namespace zem {

void ClearVariables() {
  using enum NameClass;
  for (const NameClass nameClass : {Float, Long, Bool, Word, Byte, DllFunction}) {
    ClearValueArray(nameClass);
  }
  ClearStringsAndArrays();
  gEventProcTable = {};
  core::ForgetTracedLine();
  gRunEnvironment->CloseAllChannels();
}

}  // namespace zem
