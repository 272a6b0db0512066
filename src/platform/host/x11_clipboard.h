#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zem::x11 {

/// Reads the text of the X server's CLIPBOARD selection on a connection and a window of its own.
///
/// Asking is all it does. An owner that is slow or never answers costs a wait of `kAnswerLimit`
/// and nothing else: no text, and the selection stays with its owner.
class X11Clipboard {
 public:
  static constexpr std::chrono::milliseconds kAnswerLimit{500};

  /// Null if there is no X server to connect to.
  static std::unique_ptr<X11Clipboard> Open();
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  /// UTF-8, as the owner gave it; empty if there is no owner, no text, or no answer in time.
  /// `serve` runs while it waits: the owner may be this process, which then has to answer.
  std::string Text(const std::function<void()>& serve);

 private:
  struct Connection;
  explicit X11Clipboard(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

/// Waits until the X server has carried out what SDL has asked on the window's connection, such as
/// taking the selection, so that other connections see it.
void WaitForServer(SDL_Window* window);

}  // namespace zem::x11
