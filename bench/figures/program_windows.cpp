// What a program pays for polling, for waiting, and for a run that opens windows.

#include <benchmark/benchmark.h>

#include "interpreter/interpreter.h"
#include "platform/host/headless_host.h"
#include "platform/user/desktop.h"
#include "program/listing_loader.h"
#include "winrt/run_time_state.h"

namespace zem {
namespace {

// Brings up the desktop before the interpreter and takes them down in reverse. The host outlives
// both, as members are destroyed after the destructor's body has run.
struct LoadedProgram {
  explicit LoadedProgram(const std::string& listing) {
    StartDesktop(host);
    if (StartInterpreter({})) LoadListingText(listing);
  }
  ~LoadedProgram() {
    ResetRunTimeState();
    StopDesktop();
  }

  HeadlessHost host{HeadlessHost::Clock::Real};
};

// One run of the program polls a million times. KeepRunningBatch counts it as that many
// iterations, so the figure is the time of a single poll, including its share of the FOR loop and
// of OPENW.
void ProgramPolls(benchmark::State& state, const std::string& poll) {
  constexpr int kPolls = 1'000'000;
  const LoadedProgram program("OPENW #1\nFOR i%=1 TO " + std::to_string(kPolls) + "\n" + poll +
                              "\nNEXT i%");
  while (state.KeepRunningBatch(kPolls)) StartProgramRun();
}
BENCHMARK_CAPTURE(ProgramPolls, PeekEvent, "PEEKEVENT");
BENCHMARK_CAPTURE(ProgramPolls, Inkey, "k$=INKEY$");

/// Return comes after two seconds. The figure is the CPU time beside them.
void ProgramWaits(benchmark::State& state, const std::string& wait) {
  LoadedProgram program("OPENW #1\n" + wait);
  for (auto _ : state) {
    // The input is scripted before the run starts, since StartProgramRun returns only when the
    // program has ended.
    program.host.Delay(2000);
    program.host.Type("\n");
    StartProgramRun();
  }
}
// One iteration is enough, as each takes about two seconds of real time.
BENCHMARK_CAPTURE(ProgramWaits, Input, "INPUT a$")->Iterations(1);
BENCHMARK_CAPTURE(ProgramWaits, Keyget, "KEYGET k%")->Iterations(1);
BENCHMARK_CAPTURE(ProgramWaits, Sleep, "REPEAT\nSLEEP\nUNTIL MENU(1)=1")->Iterations(1);
BENCHMARK_CAPTURE(ProgramWaits, Alert, "ALERT 1,\"?\",1,\"Ok\",a%")->Iterations(1);
BENCHMARK_CAPTURE(ProgramWaits, Pause, "PAUSE 36")->Iterations(1);

// Each iteration is a complete run, so starting and ending it are part of the figure.
void ProgramOpensWindows(benchmark::State& state) {
  const LoadedProgram program("PRINT 1\nPARENTW #2\nCHILDW #3,2");
  for (auto _ : state) StartProgramRun();
}
BENCHMARK(ProgramOpensWindows);

}  // namespace
}  // namespace zem
