#include <stdexcept>

#include "fuzz/doors/doors.h"
#include "fuzz/doors/sandbox.h"
#include "ide/settings.h"
#include "platform/base/far_buffer.h"
#include "platform/dos/comm.h"
#include "platform/gdi/dc.h"
#include "platform/kernel/profile.h"
#include "winrt/printer_dc.h"

namespace zem::fuzz {
namespace {

void UsePorts() {
  for (const char* name : {"COM1", "COM2", "LPT1"}) {
    const int port = OpenComm(name, 16, 16);
    WriteComm(port, AsBytes("text"));
    CloseComm(port);
  }
}

void RequireWrittenValueToStay() {
  WriteProfileString("ports", "COM1:", std::nullopt);
  if (WriteProfileString("windows", "key", "value") && ReadProfile("windows", "key") != "value") {
    throw std::logic_error("A setting does not read as it was written.");
  }
  WriteProfileString("windows", std::nullopt, std::nullopt);
}

}  // namespace

void EnterSettings(std::string_view text) {
  Sandbox sandbox(std::string{'a', '=', '1', '\n', kLetTimePass, '\xFF', '\n'});
  sandbox.PutFile("WINDOWS/WIN.INI", text);
  sandbox.PutFile("WINDOWS/VUDUROZI.INI", text);
  const FarBuffer buffer(12);
  GetProfileString("ports", std::nullopt, "", buffer.Address(), buffer.Size());
  GetProfileInt("VUDUrozi", "AutoTime", 0);
  // A printer's page is large, and slow to come by under the sanitizers.
  if (text.size() % 16 == 0) DeleteDC(PrinterDC());
  UsePorts();
  RequireWrittenValueToStay();
  sandbox.RunEditor(VariantFor(text), "");
  static_cast<void>(ide::SaveSettings());
}

}  // namespace zem::fuzz
