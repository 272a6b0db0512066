/*
 * Opens the display, turns the first argument into a DOS path and hands both to the application;
 * without a display it ends with EXIT_FAILURE.
 */
#include "ide/win_main.h"

#include <cstdlib>

#include "ide/application.h"
#include "platform/base/constants.h"
#include "platform/dos/paths.h"
#include "platform/host/sdl_host.h"

namespace zem {

int WinMain(Variant variant, int argumentCount, char** arguments) {
  const std::unique_ptr<Host> host = OpenDisplayHost();
  if (!host) return EXIT_FAILURE;
  const std::string fileName = argumentCount > 1 ? DosPathOf(arguments[1]) : "";
  return ide::Application(*host, variant).AppMain(fileName, SW_SHOWNORMAL);
}

}  // namespace zem
