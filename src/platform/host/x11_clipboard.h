#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zem::x11 {

/// The X server's CLIPBOARD selection, read and owned on a connection and a window of its own.
///
/// An owner that is slow or never answers costs a wait of `kAnswerLimit` and nothing else: no
/// text, and the selection stays with its owner. As the owner, it gives the text to others as
/// UTF-8 and as ISO 8859-1 (STRING), which SDL would not.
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

  /// Takes the selection, with UTF-8 text. False if the server did not make us the owner.
  bool SetText(std::string_view utf8);

  /// Answers what others have asked of our text. It must run often: they wait until it does.
  void Serve();

  /// Whether others may be asking for our text now.
  bool HasText() const;

  /// Waits up to so long for news on SDL's connection or for a request on ours, which is then
  /// answered. SDL's own wait would not wake for the second.
  void WaitBesideSdl(SDL_Window* window, int milliseconds);

 private:
  struct Connection;
  explicit X11Clipboard(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

}  // namespace zem::x11
