// Run by the build: names the tokens that no folder has given a handler.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/run_loop.h"
#include "interpreter/handlers.h"

int main() {
  zem::InstallAllHandlers();
  int status = EXIT_SUCCESS;
  for (uint16_t number = 0; number < zem::kTokenCount; ++number) {
    const auto token = static_cast<zem::TokenId>(number);
    if (!zem::IsToken(number) || zem::HasHandler(token)) continue;
    std::fprintf(stderr, "%s has no handler\n", std::string(zem::InfoOf(token).name).c_str());
    status = EXIT_FAILURE;
  }
  return status;
}
