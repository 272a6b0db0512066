// The statements with which a program restarts, replaces or saves itself. Once the program has been
// replaced, the code that the cursors point into is gone, so the handler must leave the run.

#include <utility>

#include "common/error.h"
#include "core/run_exits.h"
#include "core/run_loop.h"
#include "program/program_name.h"
#include "program/program_reader.h"
#include "program/program_store.h"
#include "program/program_writer.h"
#include "runtime/channels.h"
#include "runtime/file_name.h"
#include "runtime/handler_groups.h"

namespace zem::runtime {
namespace {

/// A load that fails leaves the program its name.
void ChainProgram(Cursors& cursors) {
  std::string previousName = std::exchange(gProgramName, PopProgramFileName(cursors));
  if (ReadProgramFile() == LoadFailure::None) return;
  gProgramName = std::move(previousName);
  RaiseError(ERR_LOAD);
}

// RUN
[[noreturn]] void CmdRun(Cursors&) {
  throw ReloadProgram{};
}

// CHAIN name, RUN name
[[noreturn]] void CmdChain(Cursors& cursors) {
  ChainProgram(cursors);
  throw ReloadProgram{};
}

// LOAD name. A run-only program has nothing to show in the editor, so it starts at once.
void CmdLoad(Cursors& cursors) {
  ChainProgram(cursors);
  if (gRunOnlyLoaded) throw ReloadProgram{};
  EndRun(cursors);
}

// SAVE name, PSAVE name
template <DosError kWrite()>
void SaveProgramTo(Cursors& cursors) {
  gProgramName = PopProgramFileName(cursors);
  RaiseErrnoError(kWrite());
}

// NEW
[[noreturn]] void ClearAndRestart(Cursors&) {
  ClearProgram();
  throw EditorRestart{};
}

}  // namespace

void InstallProgramStatements(HandlerTable& table) {
  table.Add({
      {TK_RUN, CmdRun},
      {TK_CHAIN, CmdChain},
      {TK_LOAD_PROGRAM, CmdLoad},
      {TK_SAVE, SaveProgramTo<WriteProgramFile>},
      {TK_PSAVE, SaveProgramTo<WriteRunOnlyFile>},
      {TK_NEW, ClearAndRestart},
  });
}

}  // namespace zem::runtime
