#pragma once

// For tests that need windows. Their program has to link `user`.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/base/constants.h"
#include "platform/host/headless_host.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_position.h"

namespace zem::test {

/// A desktop of 1024 x 768 on the headless host, with a simulated clock. Script the user through
/// `host`, then call Pump.
class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest() {
    StartDesktop(host);
    const auto recordAndAnswer = [this](WindowHandle window, uint16_t message, uint16_t wParam,
                                        uint32_t lParam) {
      received.push_back({window, message, wParam, lParam});
      return procedure(window, message, wParam, lParam);
    };
    RegisterClass({.style = CS_DBLCLKS,
                   .procedure = MakeWindowProcedure(recordAndAnswer),
                   .windowExtraBytes = 8,
                   .background = SystemColorBrush(COLOR_WINDOW),
                   .name = kClassName});
  }

  ~DesktopTest() override { StopDesktop(); }

  /// A visible window whose messages are recorded in `received` and answered by `procedure`.
  WindowHandle MakeWindow(uint32_t style = WS_OVERLAPPEDWINDOW, Rect rect = {100, 100, 500, 400},
                          WindowHandle parent = {}) {
    return CreateWindow(kClassName, "Test", style | WS_VISIBLE, rect.left, rect.top, rect.Width(),
                        rect.Height(), parent, {}, {}, 0);
  }

  /// Translates and dispatches messages until there are none, and presents the screen.
  void Pump() {
    for (Message message; PeekMessage(message, {}, 0, 0, PM_REMOVE);) {
      TranslateMessage(message);
      DispatchMessage(message);
    }
    ServeFrame();
  }

  /// The recorded messages of one kind.
  std::vector<Message> Received(uint16_t kind) const {
    std::vector<Message> found = received;
    std::erase_if(found, [&](const Message& message) { return message.message != kind; });
    return found;
  }

  /// A point of a window's client area as the mouse needs it.
  static Point OnScreen(WindowHandle window, Point point) {
    ClientToScreen(window, point);
    return point;
  }

  /// What the user sees at a point of a window's client area.
  ColorRef SeenAt(WindowHandle window, Point point) {
    ServeFrame();
    return host.PixelAt(OnScreen(window, point));
  }

  static constexpr const char* kClassName = "Recorder";

  HeadlessHost host;
  WindowProcedure procedure = DefWindowProc;
  std::vector<Message> received;
};

}  // namespace zem::test
