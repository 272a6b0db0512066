// How soon the editor is on a real display, against a bare SDL window, and what it costs when idle.
// Each start is a new process: this program again, with the name of what it is to show.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ide/application.h"
#include "platform/base/application_exit.h"
#include "platform/base/constants.h"
#include "platform/host/sdl_host.h"
#include "platform/user/desktop.h"
#include "platform/user/timers.h"

namespace zem {
namespace {

// Odd, so that index 15 / 2 = 7 is the middle of the sorted times.
constexpr int kStarts = 15;
constexpr uint16_t kIdleMilliseconds = 10'000;

// The parent waits for the first byte of this. Standard output is a pipe then and fully buffered,
// so without the flush the byte would arrive only when the process ends.
void SayShown() {
  std::puts("shown");
  std::fflush(stdout);
}

void ShowBareWindow() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1024, 768, 0);
  SDL_FillRect(SDL_GetWindowSurface(window), nullptr, 0);
  SDL_UpdateWindowSurface(window);
  SayShown();
  SDL_Quit();
}

// Lets the message loop run until the timer's procedure throws ApplicationExit through it, then
// compares the CPU time used with the time passed: 200 ms busy in 10,000 ms are 2%.
void Idle(ide::Application& application) {
  const auto quit = [](WindowHandle, uint16_t, uint16_t, uint32_t) -> int32_t {
    throw ApplicationExit{0};
  };
  SetTimer({}, 0, kIdleMilliseconds, MakeWindowProcedure(quit));
  // std::clock counts the CPU time of the process, so time spent waiting does not add to it.
  const std::clock_t before = std::clock();
  try {
    application.MessageLoop();
  } catch (const ApplicationExit&) {
    const double busyMilliseconds = 1000.0 * (std::clock() - before) / CLOCKS_PER_SEC;
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("idle: %.2f%% of a core, at most %.1f MB resident\n",
                100 * busyMilliseconds / kIdleMilliseconds, usage.ru_maxrss / 1024.0);
  }
}

// Calls then while the host and the application still exist; both are destroyed on return. Without
// a display, or if the start fails, it returns without calling it.
void ShowEditor(void (*then)(ide::Application&)) {
  const std::unique_ptr<Host> host = OpenDisplayHost();
  if (!host) return;
  ide::Application application(*host, Variant::Zemwin37);
  if (!application.Start("", SW_SHOWNORMAL)) return;
  ServeFrame();
  then(application);
}

double MedianMillisecondsUntilShown(const std::string& command) {
  std::vector<double> times;
  for (int i = 0; i < kStarts; ++i) {
    const auto start = std::chrono::steady_clock::now();
    std::FILE* output = popen(command.c_str(), "r");
    // Blocks until the child's first byte, or until its output ends.
    std::getc(output);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    times.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
    // Waits for the child to exit, after the time has been taken, so closing down is not counted
    // and two starts do not overlap.
    pclose(output);
  }
  std::ranges::sort(times);
  return times[kStarts / 2];
}

}  // namespace
}  // namespace zem

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "bare") {
    zem::ShowBareWindow();
  } else if (what == "editor") {
    zem::ShowEditor([](zem::ide::Application&) { zem::SayShown(); });
  } else {
    // exec makes the shell that popen starts become the program instead of staying as its parent.
    // The quotes keep a path with spaces in one piece.
    const std::string self = std::string("exec '") + argv[0] + "' ";
    const double bare = zem::MedianMillisecondsUntilShown(self + "bare");
    const double editor = zem::MedianMillisecondsUntilShown(self + "editor");
    std::printf("on screen: bare window %.0f ms, editor %.0f ms (%.2fx)\n", bare, editor,
                editor / bare);
    zem::ShowEditor(zem::Idle);
  }
}
