/*
 * Sets the interpreter up once, then prepares and runs the program or a single direct line.
 * StartInterpreter must come first, as it sets the environment and installs the handlers. Both
 * kinds of run go through RunToEnd, whose false result, after RUN or CHAIN, leads to a fresh start
 * in StartProgramRun. Errors leave as exceptions.
 */
#include "interpreter/interpreter.h"

#include "common/far_blocks.h"
#include "core/clear_variables.h"
#include "core/fusion.h"
#include "core/line_start.h"
#include "core/run_environment.h"
#include "core/run_exits.h"
#include "core/run_loop.h"
#include "interpreter/handlers.h"
#include "numbers/random.h"
#include "passes/structure_pass.h"
#include "platform/base/constants.h"
#include "platform/sound/speaker.h"
#include "platform/user/desktop.h"
#include "platform/user/input.h"
#include "program/preparation.h"
#include "program/program_store.h"
#include "runtime/channels.h"
#include "runtime/print.h"
#include "strings/string_space.h"
#include "winrt/run_time_state.h"

namespace zem {
namespace {

class Environment : public RunEnvironment {
 public:
  std::function<bool()> askStop;
  std::function<bool()> noticeQuit;

  // noticeQuit is asked only when the Break key is not down.
  bool IsBreakKeyDown() override { return GetAsyncKeyState(VK_CANCEL) != 0 || noticeQuit(); }
  bool AskStop() override { return askStop(); }
  void PrintTrace(std::optional<int> channel, std::string_view line) override {
    PrintTraceLine(channel, line);
  }
  // Without the zem:: this would call itself without end.
  void CloseAllChannels() override { zem::CloseAllChannels(); }
};

Environment gEnvironment;

/// The channels may stay open, but their files should be complete meanwhile; and nobody could
/// switch off a speaker that was left on.
void SettleAfterRun() {
  StopSpeaker();
  FlushAllChannels();
}

/// False if the program asks to be started afresh.
bool RunToEnd(FarAddress start) {
  ClearPendingFlags();
  SeedRandom(GetTickCount());
  try {
    RunProgram(start);
    SettleAfterRun();
    return true;
  } catch (const ReloadProgram&) {
    // Nothing is settled here, because the caller goes straight on to another run.
    return false;
  } catch (...) {
    SettleAfterRun();
    throw;
  }
}

}  // namespace

bool StartInterpreter(InterpreterOptions options) {
  gVariant = options.variant;
  gEnvironment.askStop = std::move(options.askStop);
  gEnvironment.noticeQuit = std::move(options.noticeQuit);
  gRunEnvironment = &gEnvironment;
  // The first failure ends the start, before the stack and the handlers exist.
  if (!InitStringSpace() || !StartWindowRunTime()) return false;
  AllocInterpreterStack();
  InstallAllHandlers();
  SetVariableCleaner(ClearVariables);
  ClearProgram();
  return true;
}

StructureResult PrepareProgram() {
  const StructureResult result = TestProgram();
  if (!result.Failed()) {
    // Tokens are fused only once the structure pass has succeeded; after a failure the code stays
    // as that pass left it.
    for (const ProgramBlock& block : ProgramBlocks()) FuseTokens(block.Code());
  }
  return result;
}

StructureResult StartProgramRun() {
  do {
    const StructureResult result = PrepareProgram();
    // A program without a main part is no error: the result returned is then a success, and
    // nothing runs.
    if (result.Failed() || MainProgramAddress() == 0) return result;
    // The preparation is repeated on each round, since CHAIN may have brought another program.
    ResetRunTimeState();
  } while (!RunToEnd(MainProgramAddress()));
  try {
    // Reached only after a normal end. A run that throws leaves its channels open, flushed by
    // SettleAfterRun.
    CloseAllChannels();
  } catch (const RaisedError& error) {
    ThrowRunError(error.code);
  }
  return {};
}

StructureResult RunDirectLine(const CompiledLine& line) {
  SizeVariableStore();
  FarBuffer buffer;
  // One word more than the line has, so a line of 3 tokens takes 8 bytes. It also means that
  // code.front() exists for an empty line.
  ResizeFarBlock(buffer, static_cast<int32_t>((line.code.size() + 1) * sizeof(uint16_t)));
  const std::span code(reinterpret_cast<uint16_t*>(buffer.Bytes().data()), line.code.size() + 1);
  std::ranges::copy(line.code, code.begin());

  // A one-line IF needs its jump. What a definition would leave in the entries goes with the
  // buffer.
  if (code.front() == TK_LABEL || code.front() == TK_DEFFN_SKIP) return {};
  FarAddress unusedDataTail = buffer.Address() + buffer.Size();
  const StructureResult result = CheckProgramStructure(code, unusedDataTail);
  if (result.Failed()) return result;
  // After a normal end the channels stay open, unlike after a program run, so the next direct line
  // can use them.
  return RunToEnd(buffer.Address()) ? StructureResult{} : StartProgramRun();
}

}  // namespace zem
