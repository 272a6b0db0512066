// SHELL, and what a program can learn of its surroundings.

#include "platform/base/constants.h"
#include "platform/dos/directories.h"
#include "platform/dos/programs.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/task.h"
#include "strings/string_stack.h"
#include "winrt/handler_groups.h"
#include "winrt/printer_dc.h"

namespace zem::winrt {
namespace {

// SHELL command$. The command is never cut: a part of it could do something else.
void Shell(Cursors& cursors) {
  const std::string command = PopStringArgument(cursors, std::string::npos);
  if (command.size() > kShortTextLimit) RaiseError(ERR_STRING_TOO_LONG);
  const std::string shell = DosGetEnvironment("COMSPEC").value_or("COMMAND.COM");
  cursors.PushLong(WinExec(shell + " " + command, SW_HIDE));
}

void FnPrinterDc(Cursors& cursors) {
  PushHandle(cursors, PrinterDC());
}

void FnInstance(Cursors& cursors) {
  PushHandle(cursors, kApplicationInstance);
}

void FnDrive(Cursors& cursors) {
  cursors.PushLong('A' + kCurrentDrive);
}

}  // namespace

void InstallShellStatements(HandlerTable& table) {
  table.Add({
      {TK_SHELL, Shell},
      {TK_PRINTERDC, FnPrinterDc},
      {TK_INSTANCE, FnInstance},
      {TK_DRIVE, FnDrive},
  });
}

}  // namespace zem::winrt
