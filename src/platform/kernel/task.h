#pragma once

// The one task that there is, and the machine that it runs on.

#include <string_view>

#include "platform/base/far_memory.h"
#include "platform/base/handles.h"

namespace zem {

using TaskHandle = Handle<struct TaskTag>;

enum class ProcessorModel : uint8_t { I8086, I80286, I80386, I80486 };

/// For tests. Otherwise the machine is an 80486 with coprocessor.
void SetProcessor(ProcessorModel processor, bool hasCoprocessor);

uint32_t GetWinFlags();

/// 3.0, with the major number in the low byte.
uint16_t GetVersion();

TaskHandle GetCurrentTask();
uint16_t GetNumTasks();
Selector GetCurrentPDB();
FarAddress GetDOSEnvironment();
void Yield();

/// Returns the previous mode. No mode shows a box: errors always go back to the caller.
uint16_t SetErrorMode(uint16_t mode);

/// Starts a host program (see platform/dos/programs.h), whose name may stand in double quotes.
/// Returns a DOS error code, or a number above 32.
uint16_t WinExec(std::string_view commandLine, uint16_t show);

/// LOADPARMS
#pragma pack(push, 1)
struct LoadParameters {
  Selector environment;
  FarAddress commandTail;  // A length byte and the characters.
  FarAddress show;
  uint32_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(LoadParameters) == 14);

/// Starts a program as WinExec does, or loads a library if `parameters` is -1. Parameters or a
/// command tail that do not lie inside one block are an error, and start nothing.
uint16_t LoadModule(std::string_view name, FarAddress parameters);

/// Throws ApplicationExit.
[[noreturn]] void FatalExit(int code);

/// Stops in the host's debugger, if one is attached.
void DebugBreak();

/// Writes to the standard error output.
void OutputDebugString(std::string_view text);

// Code is never swapped or banked, heaps cannot be spoilt by a program, and the stack is the
// host's: these have nothing to do. Those with a result give 0.
uint32_t SetSwapAreaSize(uint16_t paragraphs);
void SwapRecording(uint16_t mode);
void LimitEmsPages(uint32_t kilobytes);
void ValidateCodeSegments();
FarAddress ValidateFreeSpaces();
void SwitchStackTo(Selector segment, uint16_t pointer, uint16_t top);
void SwitchStackBack();

}  // namespace zem
