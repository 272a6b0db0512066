/*
 * Gives the control, menu and dialog tests an owner window whose procedure records each WM_COMMAND
 * and lets a test answer messages itself. A test queues input on host, then calls Play, Commands
 * or Notifications, which run the message loop until the script is done.
 */
#pragma once

#include "platform/user/controls/control.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/resources/resources.h"
#include "support/desktop_fixture.h"

namespace zem {

using Numbers = std::vector<int>;
using user::SendText;

inline void RegisterResourceText(std::string_view text) {
  const EmbeddedFile file{"test.res", AsBytes(text)};
  RegisterResources({&file, 1});
}

/// A desktop with one active window, which notes what its menus and controls tell it.
class OwnerTest : public test::DesktopTest {
 protected:
  OwnerTest() {
    // Set before MakeWindow, so that the messages of creation already come to Receive.
    procedure = std::bind_front(&OwnerTest::Receive, this);
    owner_ = MakeWindow(WS_OVERLAPPEDWINDOW, Rect::At(50, 50, 600, 500));
    Play();
  }

  WindowHandle Add(const char* className, std::string_view text, uint32_t style,
                   const Rect& area = Rect::At(10, 10, 120, 80)) {
    // A child window takes its id in the place of the menu. Ids count up from 101, so no two
    // controls of an owner share one.
    return CreateWindow(className, text, style | WS_CHILD | WS_VISIBLE, area.left, area.top,
                        area.Width(), area.Height(), owner_, MenuHandle(++lastId_), {}, 0);
  }

  /// Takes messages until the script is done.
  void Play() {
    // The body runs at least once, so posted messages and painting are served even with an empty
    // script. It waits only while script remains, since otherwise nothing might come to end the
    // wait.
    do {
      ServeFrame();
      for (Message message; PeekMessage(message, {}, 0, 0, PM_REMOVE);) {
        // A true result means that translate_ has used the message up, so it is not dispatched.
        if (translate_ && translate_(message)) continue;
        TranslateMessage(message);
        DispatchMessage(message);
      }
      if (!host.IsScriptDone()) WaitMessage();
    } while (!host.IsScriptDone());
  }

  static int Send(WindowHandle window, int message, int wParam = 0, uint32_t lParam = 0) {
    return SendMessage(window, static_cast<uint16_t>(message), static_cast<uint16_t>(wParam),
                       lParam);
  }

  // Each plays the script, and returns what has come since it was last asked.
  Numbers Commands() { return Play(), std::exchange(commands_, {}); }
  Numbers Notifications() { return Play(), std::exchange(notifications_, {}); }

  WindowHandle owner_;
  std::function<bool(const Message&)> translate_;
  std::function<std::optional<int32_t>(const Message&)> answer_;

 private:
  int32_t Receive(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
    // Noted before answer_ is asked, so a command counts even when the test answers it.
    if (message == WM_COMMAND) {
      commands_.push_back(wParam);
      notifications_.push_back(HighWord(lParam));
    }
    const auto answer = answer_ ? answer_({window, message, wParam, lParam}) : std::nullopt;
    return answer ? *answer : DefWindowProc(window, message, wParam, lParam);
  }

  uint16_t lastId_ = 100;
  Numbers commands_;
  Numbers notifications_;
};

}  // namespace zem
