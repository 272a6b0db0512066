/*
 * Answers a program's questions about its task and machine, mostly with fixed values, and starts
 * other programs on the host. WinExec and LoadModule each work out a program name and a command
 * tail, then meet in Start, which folds success and DOS errors into one number. The processor
 * flags and the error mode are the only state kept here.
 */
#include "platform/kernel/task.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <utility>

#include "platform/base/ansi_text.h"
#include "platform/base/application_exit.h"
#include "platform/base/constants.h"
#include "platform/dos/files.h"
#include "platform/dos/programs.h"
#include "platform/kernel/modules.h"

namespace zem {
namespace {

constexpr uint16_t kWindowsVersion = 0x0003;

/// Stands for the instance of a host program, which has none.
constexpr uint16_t kProgramStarted = kFirstModuleHandle + 1;

// The same value as SetProcessor gives for an I80486 with coprocessor.
uint32_t gWinFlags = WF_PMODE | WF_ENHANCED | WF_CPU486 | WF_80x87;
uint16_t gErrorMode = 0;

uint16_t Start(std::string_view program, std::string_view tail) {
  const DosError error = StartHostProgram(program, tail);
  return Failed(error) ? LowWord(DosCodeOf(error)) : kProgramStarted;
}

bool IsDebuggerAttached() {
  constexpr std::string_view kTracer = "TracerPid:\t";
  const std::string status = ReadWholeFile("/proc/self/status").ValueOr("");
  // The kernel writes 0 here when nothing traces the process, and a process number has no leading
  // zero, so one digit decides. An unreadable file counts as no debugger.
  const size_t found = status.find(kTracer);
  return found != std::string::npos && status[found + kTracer.size()] != '0';
}

}  // namespace

void SetProcessor(ProcessorModel processor, bool hasCoprocessor) {
  // Indexed by ProcessorModel, so the order must follow that enum.
  constexpr uint32_t kFlags[] = {WF_CPU086, WF_PMODE | WF_STANDARD | WF_CPU286,
                                 WF_PMODE | WF_ENHANCED | WF_CPU386,
                                 WF_PMODE | WF_ENHANCED | WF_CPU486};
  gWinFlags = kFlags[static_cast<int>(processor)] | (hasCoprocessor ? WF_80x87 : 0);
}

uint32_t GetWinFlags() {
  return gWinFlags;
}

uint16_t GetVersion() {
  return kWindowsVersion;
}

TaskHandle GetCurrentTask() {
  return TaskHandle(kTaskSelector);
}

uint16_t GetNumTasks() {
  return 1;
}

Selector GetCurrentPDB() {
  return ProgramSegmentPrefix();
}

FarAddress GetDOSEnvironment() {
  return MakeFar(EnvironmentBlock());
}

void Yield() {}  // The host runs other programs anyway.

uint16_t SetErrorMode(uint16_t mode) {
  return std::exchange(gErrorMode, mode);
}

uint16_t WinExec(std::string_view commandLine, uint16_t) {
  // A line of blanks only finds no other character; the minimum then removes the whole line
  // instead of running past its end.
  commandLine.remove_prefix(std::min(commandLine.find_first_not_of(' '), commandLine.size()));
  const bool isQuoted = commandLine.starts_with('"');
  if (isQuoted) commandLine.remove_prefix(1);
  const std::string_view program = commandLine.substr(0, commandLine.find(isQuoted ? '"' : ' '));
  // Skips the one character that ended the name. EDIT a.txt leaves a.txt, while after a closing
  // quote the blank stays in the tail. Without a tail the minimum keeps substr from throwing.
  return Start(program, commandLine.substr(std::min(program.size() + 1, commandLine.size())));
}

uint16_t LoadModule(std::string_view name, FarAddress parameters) {
  constexpr FarAddress kLibrary = 0xFFFFFFFF;
  if (parameters == kLibrary) return LoadLibrary(name).value;
  // 0 stands for no parameters, and a tail of 0 for an empty one; anything else must be readable.
  const auto given = parameters == 0 ? LoadParameters{} : CheckedRead<LoadParameters>(parameters);
  if (!given) return DosCodeOf(DosError::InvalidArgument);
  const FarAddress tail = given->commandTail;
  const auto length = tail == 0 ? uint8_t{0} : CheckedRead<uint8_t>(tail);
  // The length byte has to be read before the range is known: a length of 5 checks the five bytes
  // after it.
  const auto characters = length ? CheckedBytes(tail + 1, *length) : std::nullopt;
  return characters ? Start(name, AsText(*characters)) : DosCodeOf(DosError::InvalidArgument);
}

void FatalExit(int code) {
  throw ApplicationExit{code};
}

void DebugBreak() {
  // Without a debugger, SIGTRAP would by default end the process.
  if (IsDebuggerAttached()) std::raise(SIGTRAP);
}

void OutputDebugString(std::string_view text) {
  std::fputs(AnsiToUtf8(text).c_str(), stderr);
}

uint32_t SetSwapAreaSize(uint16_t) {
  return 0;
}

void SwapRecording(uint16_t) {}

void LimitEmsPages(uint32_t) {}

void ValidateCodeSegments() {}

FarAddress ValidateFreeSpaces() {
  return 0;
}

void SwitchStackTo(Selector, uint16_t, uint16_t) {}

void SwitchStackBack() {}

}  // namespace zem
