#include "platform/host/sdl_host.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/base/ansi_text.h"
#include "platform/host/sdl_keys.h"
#include "platform/host/sdl_speaker.h"
#include "platform/host/ticker.h"
#include "platform/host/x11_clipboard.h"
#include "platform/host/x11_keys.h"

namespace zem {
namespace {

using Kind = HostEvent::Kind;

constexpr Point kPreferredScreen{1024, 768};
constexpr Point kSmallestScreen{320, 240};
constexpr int kLargestScreenSide = 8192;
/// Left free for the title bar and the panels of the host's own desktop.
constexpr int kHostDecorationHeight = 64;
/// The desktop is magnified once more for each so many rows of the display.
constexpr int kRowsPerScale = 900;
/// A signal does not end SDL's wait, and the caret has to blink: this is a fifth of its beat.
constexpr uint32_t kLongestWaitMilliseconds = 106;

constinit std::atomic<bool> gInterrupted = false;

void NoteInterrupt(int) {
  gInterrupted = true;
}

template <auto kFree>
struct Freeing {
  void operator()(auto* object) const { kFree(object); }
};
using OwnedWindow = std::unique_ptr<SDL_Window, Freeing<SDL_DestroyWindow>>;
using OwnedSurface = std::unique_ptr<SDL_Surface, Freeing<SDL_FreeSurface>>;
using OwnedCursor = std::unique_ptr<SDL_Cursor, Freeing<SDL_FreeCursor>>;

/// Shuts SDL down after everything that was made with it.
struct SdlSession {
  ~SdlSession() { SDL_Quit(); }
};

/// Colours and magnifies an area of a picture, writing to the top left of a 32-bit surface.
void Magnify(SDL_Surface& target, Rect area, int scale, auto colorAt) {
  const auto row = [&](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) + y * target.pitch);
  };
  for (int y = area.top; y < area.bottom; ++y) {
    uint32_t* const first = row(y * scale) + area.left * scale;
    if (scale == 1) {
      for (int x = area.left; x < area.right; ++x) first[x - area.left] = colorAt(x, y);
      continue;
    }
    uint32_t* next = first;
    for (int x = area.left; x < area.right; ++x) next = std::fill_n(next, scale, colorAt(x, y));
    for (int i = 1; i < scale; ++i) std::copy(first, next, row(y * scale + i) + area.left * scale);
  }
}

class SdlHost : public Host {
 public:
  SdlHost(SDL_Window* window, int scale) : window_(window), scale_(scale) {
    MeasureScreen();
    SDL_StartTextInput();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    formerInterruptHandler_ = std::signal(SIGINT, NoteInterrupt);
  }

  ~SdlHost() override { std::signal(SIGINT, formerInterruptHandler_); }

  Point ScreenSize() const override { return screenSize_; }
  uint64_t Milliseconds() const override { return SDL_GetTicks64() - start_; }
  void Beep() override { speaker_.Beep(); }
  void SetAudioSource(AudioSource source) override { speaker_.SetSource(std::move(source)); }

  void Present(const HostFrame& frame, std::span<const Rect> damage) override {
    SDL_Surface* const shown = SDL_GetWindowSurface(window_.get());
    if (shown == nullptr) return;
    SDL_Surface* const canvas = CanvasFor(*shown);
    if (canvas == nullptr) return;

    std::array<uint32_t, 256> colors{};
    for (size_t i = 0; i < std::min(colors.size(), frame.palette.size()); ++i) {
      const ColorRef color = frame.palette[i];
      colors[i] = SDL_MapRGB(canvas->format, color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
    }
    // The window may have shrunk since the desktop last heard of it.
    const Rect room(0, 0, canvas->w / scale_, canvas->h / scale_);
    std::vector<SDL_Rect> updates;
    for (const Rect& damaged : damage) {
      const Rect area = damaged.Intersected(room);
      if (area.IsEmpty()) continue;
      Magnify(*canvas, area, scale_,
              [&](int x, int y) { return colors[frame.pixels[y * frame.stride + x]]; });
      SDL_Rect update{area.left * scale_, area.top * scale_, area.Width() * scale_,
                      area.Height() * scale_};
      if (canvas != shown) SDL_BlitSurface(canvas, &update, shown, &update);
      updates.push_back(update);
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), updates.data(), static_cast<int>(updates.size()));
  }

  std::optional<HostEvent> PollEvent() override {
    if (x11Clipboard_) x11Clipboard_->Serve();
    if (gInterrupted.exchange(false)) return HostEvent{.kind = Kind::Break};
    if (events_.empty()) {
      for (SDL_Event event; SDL_PollEvent(&event);) Translate(event);
    }
    if (events_.empty()) {
      speaker_.RestIfSilent();
      return std::nullopt;
    }
    const HostEvent event = events_.front();
    events_.pop_front();
    return event;
  }

  void Wait(std::optional<uint32_t> milliseconds) override {
    if (!events_.empty()) return;
    const uint32_t limit = std::min(milliseconds.value_or(UINT32_MAX), kLongestWaitMilliseconds);
    ticker_.RestDuring([=, this] {
      if (x11Clipboard_ && x11Clipboard_->HasText()) {
        x11Clipboard_->WaitBesideSdl(window_.get(), static_cast<int>(limit));
      } else {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(limit));
      }
    });
  }

  void SetPointerImage(const PointerImage& image) override {
    SDL_ShowCursor(image.pixels.empty() ? SDL_DISABLE : SDL_ENABLE);
    if (image.pixels.empty()) return;
    const OwnedSurface picture(SDL_CreateRGBSurfaceWithFormat(
        0, image.width * scale_, image.height * scale_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) return;
    Magnify(*picture, {0, 0, image.width, image.height}, scale_,
            [&](int x, int y) { return image.pixels[y * image.width + x]; });
    OwnedCursor cursor(
        SDL_CreateColorCursor(picture.get(), image.hotSpot.x * scale_, image.hotSpot.y * scale_));
    if (!cursor) return;
    SDL_SetCursor(cursor.get());
    cursor_ = std::move(cursor);
  }

  void MovePointer(Point position) override {
    // The user may be working in another application.
    if (SDL_GetMouseFocus() != window_.get()) return;
    SDL_WarpMouseInWindow(window_.get(), position.x * scale_, position.y * scale_);
  }

  std::string ClipboardText() override {
    // When the owner of the X clipboard does not answer in time, SDL makes itself the owner, with
    // nothing: the text that the user copied would be gone for every application.
    if (isOnX11_) {
      if (!x11Clipboard_) x11Clipboard_ = x11::X11Clipboard::Open();
      if (x11Clipboard_) return x11Clipboard_->Text([] { SDL_PumpEvents(); });
    }
    const std::unique_ptr<char, Freeing<SDL_free>> text(SDL_GetClipboardText());
    return text ? text.get() : "";
  }

  void SetClipboardText(std::string_view text) override {
    // On X the clipboard is ours to serve, so that programs that know only ISO 8859-1 get it too.
    if (isOnX11_) {
      if (!x11Clipboard_) x11Clipboard_ = x11::X11Clipboard::Open();
      if (x11Clipboard_ && x11Clipboard_->SetText(text)) return;
    }
    SDL_SetClipboardText(std::string(text).c_str());
  }

 private:
  /// The window's own surface if that has 32 bits to a pixel, as nearly all have.
  SDL_Surface* CanvasFor(SDL_Surface& shown) {
    if (shown.format->BytesPerPixel == sizeof(uint32_t)) return &shown;
    if (!canvas_ || canvas_->w != shown.w || canvas_->h != shown.h) {
      canvas_.reset(
          SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_RGB888));
    }
    return canvas_.get();
  }

  void MeasureScreen() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    screenSize_ = {std::clamp(width / scale_, 1, kLargestScreenSide),
                   std::clamp(height / scale_, 1, kLargestScreenSide)};
  }

  Point OnDesktop(int x, int y) const { return {x / scale_, y / scale_}; }

  void Translate(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return TranslateKey(event.key);
      case SDL_SYSWMEVENT:
        return AppendKey(sdl::KeyThatSdlMayDrop(event.syswm));
      case SDL_TEXTINPUT:
        return TranslateText(event.text.text);
      case SDL_MOUSEMOTION:
        return events_.push_back(
            {.kind = Kind::MouseMove, .position = OnDesktop(event.motion.x, event.motion.y)});
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        return TranslateButton(event.button);
      case SDL_MOUSEWHEEL:
        return events_.push_back({.kind = Kind::Wheel, .wheelSteps = event.wheel.y});
      case SDL_WINDOWEVENT:
        return TranslateWindowEvent(event.window);
      case SDL_QUIT:
        return events_.push_back({.kind = Kind::Close});
    }
  }

  void TranslateKey(const SDL_KeyboardEvent& key) {
    // SDL lets go of all keys when the focus leaves. An Alt let go like that must open no menu.
    if (key.type == SDL_KEYUP && SDL_GetKeyboardFocus() == nullptr) {
      events_.push_back({.kind = Kind::FocusLost});
    } else {
      AppendKey(sdl::TranslateKey(key));
    }
  }

  /// A release that the X server and SDL both report counts once.
  void AppendKey(const std::optional<HostEvent>& key) {
    if (!key) return;
    const bool isEcho = key->kind == Kind::KeyUp && !events_.empty() &&
                        events_.back().kind == Kind::KeyUp &&
                        events_.back().virtualKey == key->virtualKey;
    if (!isEcho) events_.push_back(*key);
  }

  /// Text follows the key that typed it, unless it was composed or comes from an input method.
  void TranslateText(std::string_view utf8) {
    for (const char c : Utf8ToAnsi(utf8)) {
      HostEvent* const last = events_.empty() ? nullptr : &events_.back();
      if (last != nullptr && last->kind == Kind::Break) return;
      if (last != nullptr && last->kind == Kind::KeyDown && last->character == 0) {
        last->character = c;
      } else {
        events_.push_back({.kind = Kind::Character, .character = c});
      }
    }
  }

  void TranslateButton(const SDL_MouseButtonEvent& button) {
    if (button.button > SDL_BUTTON_RIGHT) return;
    events_.push_back({.kind = button.state == SDL_PRESSED ? Kind::ButtonDown : Kind::ButtonUp,
                       .button = button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                                 : button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                     : MouseButton::Middle,
                       .position = OnDesktop(button.x, button.y)});
  }

  void TranslateWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      MeasureScreen();
      events_.push_back({.kind = Kind::Resize});
    } else if (event.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_UpdateWindowSurface(window_.get());
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      events_.push_back({.kind = Kind::FocusLost});
    }
  }

  SdlSession session_;
  OwnedWindow window_;
  OwnedSurface canvas_;
  OwnedCursor cursor_;
  sdl::Speaker speaker_;
  Ticker ticker_;
  int scale_;
  Point screenSize_;
  uint64_t start_ = SDL_GetTicks64();
  std::deque<HostEvent> events_;
  bool isOnX11_ = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
  std::unique_ptr<x11::X11Clipboard> x11Clipboard_;  ///< made when first asked
  void (*formerInterruptHandler_)(int);
};

/// Lacking a display, SDL settles for a driver that shows nothing. That is right only if asked for.
bool HasDisplay() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const bool showsNothing = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  return !showsNothing || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

/// SDL asks Wayland only once X has failed, and Wayland's library then writes its own complaint to
/// standard error where it has no runtime folder to find the compositor in. Where it cannot be
/// reached anyway, leave it unasked, so that the one message is ours.
bool CanReachWayland() {
  if (SDL_getenv("WAYLAND_SOCKET") != nullptr) return true;
  const char* const display = SDL_getenv("WAYLAND_DISPLAY");
  if (display != nullptr && display[0] == '/') return true;
  const char* const runtimeFolder = SDL_getenv("XDG_RUNTIME_DIR");
  return runtimeFolder != nullptr && runtimeFolder[0] == '/';
}

std::unique_ptr<Host> Fail(std::string_view title, const char* reason) {
  std::fprintf(stderr, "%s: cannot open a window: %s\n", std::string(title).c_str(), reason);
  SDL_Quit();
  return nullptr;
}

}  // namespace

std::unique_ptr<Host> OpenDisplayHost(std::string_view title) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  const bool onlyX = SDL_getenv("SDL_VIDEODRIVER") == nullptr && !CanReachWayland();
  if (onlyX) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return Fail(title, onlyX ? "there is no display" : SDL_GetError());
  }
  if (!HasDisplay()) return Fail(title, "there is no display");
  // X11's plain frame buffer starts five times as fast as an accelerated one, in a tenth of the
  // memory. Wayland has none.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }

  SDL_Rect display{0, 0, kPreferredScreen.x, kPreferredScreen.y};
  SDL_GetDisplayUsableBounds(0, &display);
  const int scale = std::max(1, std::min(display.h, display.w) / kRowsPerScale);
  const int width = std::min(kPreferredScreen.x * scale, display.w);
  const int height = display.h >= kPreferredScreen.y * scale ? kPreferredScreen.y * scale
                                                             : display.h - kHostDecorationHeight;
  SDL_Window* const window =
      SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       width, height, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) return Fail(title, SDL_GetError());
  SDL_SetWindowMinimumSize(window, kSmallestScreen.x * scale, kSmallestScreen.y * scale);
  return std::make_unique<SdlHost>(window, scale);
}

}  // namespace zem
