/*
 * Runs the setup dialog on a desktop that needs the display host, and returns 1 only if no host
 * opens.
 */
#include "platform/dos/executable_directory.h"
#include "platform/host/sdl_host.h"
#include "platform/user/desktop.h"
#include "setup/setup_dialog.h"

int main() {
  const auto host = zem::OpenDisplayHost("ZEM-BASIC Install");
  if (!host) return 1;
  zem::StartDesktop(*host);
  zem::RunSetup(zem::ExecutableDirectory());
  zem::StopDesktop();
  return 0;
}
