// Compiling and storing a large program, listing it, and saving and loading it. The argument is the
// number of procedures, of 100 lines each.

#include "program/program_store.h"

#include <benchmark/benchmark.h>

#include "program/listing_loader.h"
#include "program/listing_writer.h"
#include "program/program_reader.h"
#include "program/program_writer.h"

namespace zem {
namespace {

// Each procedure has its header, 14 rounds of 7 lines and RETURN: 1 + 98 + 1 = 100 lines. With the
// first PRINT, 200 procedures make 20,001 lines.
std::string ListingOf(int64_t procedures) {
  std::string listing = "PRINT \"start\"\n";
  for (int64_t i = 0; i < procedures; ++i) {
    // A variable of its own for each procedure makes the number of names grow with the program.
    const std::string total = "total" + std::to_string(i);
    listing += "PROCEDURE p" + std::to_string(i) + "(n%,VAR s$)\n";
    for (int loop = 0; loop < 14; ++loop) {
      listing += "FOR i%=1 TO n%\nIF a(i%)>2*i% AND LEN(s$)<80\n";
      listing += total + "=" + total + "+SIN(a(i%))/3\n";
      listing += "s$=s$+MID$(t$,i%,1) ' one more\nPRINT i%;s$\nENDIF\nNEXT i%\n";
    }
    listing += "RETURN\n";
  }
  return listing;
}

// Clears first, so that a repeated load replaces the program instead of adding to it. A result
// that is not empty counts as a failure to compile.
void Load(benchmark::State& state, const std::string& listing) {
  ClearProgram();
  if (!LoadListingText(listing).empty()) state.SkipWithError("a line did not compile");
}

void CompileAndStore(benchmark::State& state) {
  // Built before the loop, so that making the text is not timed.
  const std::string listing = ListingOf(state.range(0));
  for (auto _ : state) Load(state, listing);
}

void ListEveryLine(benchmark::State& state) {
  Load(state, ListingOf(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ListingLines(0, LineCount(), ListingStyle::Plain));
}

void SaveAndLoad(benchmark::State& state) {
  Load(state, ListingOf(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadProgramImage(*BuildProgramImage(ProgramForm::Editable)));
  }
}

// Two sizes, one double the other, show whether the time grows in step with the program.
BENCHMARK(CompileAndStore)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(ListEveryLine)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAndLoad)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zem
