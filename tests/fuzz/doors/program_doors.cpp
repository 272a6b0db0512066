// Source lines, listings and program files.

#include <stdexcept>

#include "compiler/tokenize_line.h"
#include "core/error_trap.h"
#include "core/run_exits.h"
#include "fuzz/doors/budget.h"
#include "fuzz/doors/doors.h"
#include "fuzz/doors/sandbox.h"
#include "interpreter/interpreter.h"
#include "program/line_of_address.h"
#include "program/listing_form.h"
#include "program/listing_loader.h"
#include "program/listing_writer.h"
#include "program/preparation.h"
#include "program/program_reader.h"
#include "program/program_store.h"
#include "program/program_writer.h"

namespace zem::fuzz {
namespace {

std::vector<std::string> AllLines() {
  return ListingLines(0, LineCount(), ListingStyle::Plain);
}

/// Whatever could be typed can be saved, and loads as it was.
void RequireRoundTrip() {
  const int lines = LineCount();
  const std::optional<std::string> image = BuildProgramImage(ProgramForm::Editable);
  if (!image || !LoadProgramImage(*image) || LineCount() != lines) {
    throw std::logic_error("A program that compiles is not saved and loaded whole.");
  }
}

void RecompileEveryLine() {
  for (int number = 0; number < LineCount(); ++number) {
    const TokenizeResult result = TokenizeLine(ListLine(number));
    if (result.line) StoreLine(number, *result.line);
  }
}

/// The line at which the run has failed, if it has.
std::optional<int> RunToFirstError() {
  FarAddress position = 0;
  try {
    const StructureResult result = StartProgramRun();
    if (!result.Failed()) return std::nullopt;
  } catch (const RunError&) {
    position = ErrorPosition();
  }
  const std::optional<LineOfAddress> line = FindLineOfAddress(position);
  return line ? line->number : -1;
}

void RunAsDirectLine(std::string_view text) {
  try {
    const std::optional<CompiledLine> line = TokenizeLine(text).line;
    if (!line || line->kind != LineKind::Ordinary) return;
    if (!line->callsProcedure || !PrepareProgram().Failed()) RunDirectLine(*line);
  } catch (const RunError&) {
  }
}

/// Most made-up programs fail early, and their other lines would never run.
void RunEveryLine() {
  const std::vector<std::string> lines = AllLines();
  try {
    const std::optional<int> failed = RunToFirstError();
    if (!failed) return;
    for (size_t i = *failed + 1; i < lines.size(); ++i) RunAsDirectLine(lines[i]);
  } catch (const OutOfSteps&) {
  } catch (const EditorRestart&) {
  } catch (const ApplicationExit&) {
  }
}

/// The run may have spoilt the program, and the user carries on with it.
void UseWhatIsLeft() {
  AllLines();
  BuildProgramImage(ProgramForm::Editable);
  PrepareProgram();
  DeleteLine(LineCount() / 2);
  InsertText("PROCEDURE added");
}

}  // namespace

void EnterLines(std::string_view text) {
  gCompilerSwitches = {.optimizerOff = text.size() % 4 == 0, .lowerNames = text.size() % 3 == 0};
  gLineTokens = true;
  ClearProgram();
  try {
    LoadListingText(text);
    RecompileEveryLine();
    TestProgram();
    RequireRoundTrip();
  } catch (const RunError&) {
  }
  ClearProgram();
}

void EnterProgram(std::string_view listing) {
  Sandbox sandbox(AimlessGestures(listing.size()));
  sandbox.StartInterpreter(VariantFor(listing));
  try {
    LoadListingText(listing);
    RunEveryLine();
    UseWhatIsLeft();
  } catch (const RunError&) {
  }
}

void EnterProgramFile(std::string_view file) {
  Sandbox sandbox(AimlessGestures(file.size()));
  sandbox.StartInterpreter(VariantFor(file));
  try {
    if (!LoadProgramImage(file)) return;
    RunEveryLine();
    UseWhatIsLeft();
    RecompileEveryLine();
  } catch (const RunError&) {
  }
}

}  // namespace zem::fuzz
