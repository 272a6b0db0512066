#pragma once

// The statements that reach below the language: memory, registers, ports, sound and machine code.

#include "common/handler_table.h"

namespace zem {

/// Also starts the processor, whose faults become run-time errors.
void InstallSystemStatements(HandlerTable& table);

/// Ends all sound, and forgets the program's catch points.
void ResetSystemStatements();

namespace runtime {

void InstallHardwareStatements(HandlerTable& table);
void InstallMemoryStatements(HandlerTable& table);
void InstallRegisterStatements(HandlerTable& table);
void InstallMachineCalls(HandlerTable& table);
void InstallWaitingStatements(HandlerTable& table);
void InstallCatchAndThrow(HandlerTable& table);
void ForgetCatchPoints();

/// For what can go round and round without starting a line. An ON BREAK procedure can run only at
/// the next line; if the key comes again before that, there may never be one, and the user is
/// asked.
void WatchForBreak();

}  // namespace runtime
}  // namespace zem
