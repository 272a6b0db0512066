// What the desktop costs a program that polls, waits or draws.

#include <benchmark/benchmark.h>

#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless_host.h"
#include "platform/user/desktop.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace zem {
namespace {

/// One maximised window, on a host whose clock ticks.
struct OneWindow {
  OneWindow() {
    static const FarAddress procedure = MakeWindowProcedure(DefWindowProc);
    StartDesktop(host);
    RegisterClass({.procedure = procedure, .name = "Figure"});
    window = CreateWindow("Figure", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MAXIMIZE, 0, 0, 99,
                          99, {}, {}, {}, 0);
    UpdateWindow(window);
    ServeFrame();
  }
  ~OneWindow() { StopDesktop(); }

  HeadlessHost host{HeadlessHost::Clock::Real};
  WindowHandle window;
};

void DesktopBreakPoll(benchmark::State& state) {
  const OneWindow desktop;
  for (auto _ : state) benchmark::DoNotOptimize(GetAsyncKeyState(VK_CANCEL));
}
BENCHMARK(DesktopBreakPoll);

void DesktopEmptyPeek(benchmark::State& state) {
  const OneWindow desktop;
  Message message;
  for (auto _ : state) benchmark::DoNotOptimize(PeekMessage(message, {}, 0, 0, PM_REMOVE));
}
BENCHMARK(DesktopEmptyPeek);

/// The CPU time is to stay below 2% of the real time.
void DesktopWaitOneSecond(benchmark::State& state) {
  const OneWindow desktop;
  for (auto _ : state) SleepUnlessBreak(1000);
}
BENCHMARK(DesktopWaitOneSecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// From a key to the frame that shows it; the counter tells how much was presented for it.
void DesktopKeyToFrame(benchmark::State& state) {
  OneWindow desktop;
  const ScopedDc dc(desktop.window);
  const uint64_t before = desktop.host.PresentedPixelCount();
  for (auto _ : state) {
    desktop.host.Type("x");
    for (Message message; PeekMessage(message, {}, 0, 0, PM_REMOVE); TranslateMessage(message)) {
      if (message.message == WM_CHAR) TextOut(dc, 0, 0, "x");
    }
    ServeFrame();
  }
  state.counters["pixels"] = (desktop.host.PresentedPixelCount() - before) / state.iterations();
}
BENCHMARK(DesktopKeyToFrame);

void DesktopScrollAndPresent(benchmark::State& state) {
  const OneWindow desktop;
  for (auto _ : state) {
    ScrollWindow(desktop.window, 0, -16, std::nullopt, std::nullopt);
    ServeFrame();
  }
}
BENCHMARK(DesktopScrollAndPresent);

}  // namespace
}  // namespace zem
