#pragma once

// The message loop of whatever holds the user for a while: a dialog, a menu, a dragged thumb.

#include <functional>

#include "platform/user/messages.h"

namespace zem::user {

struct ModalLoop {
  int filterCode;  ///< What message filters and WM_ENTERIDLE are told.
  std::function<bool()> goesOn;
  std::function<void(const Message&)> handle;

  /// Is sent WM_ENTERIDLE, about `idleSource`, whenever the queue runs empty.
  WindowHandle idleListener;
  WindowHandle idleSource;

  /// WM_QUIT ends the loop too, and is left for the loop outside.
  void Run() const;

  static bool IsAnyRunning();
};

/// Cleaning up sends messages, which may throw in their turn, so it cannot be left to a destructor.
template <typename Body, typename Cleanup>
void RunThenCleanUp(const Body& body, const Cleanup& cleanUp) {
  try {
    body();
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
}

bool IsMouseMessage(const Message& message);
bool IsKeyMessage(const Message& message);

}  // namespace zem::user
