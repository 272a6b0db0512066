#pragma once

// The host: the screen, keyboard, mouse, clock, clipboard and loudspeaker that the desktop runs on.
// There are two: a window of the real display (sdl_host.h) and none at all (headless_host.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/geometry.h"

namespace zem {

enum class MouseButton : uint8_t { Left, Right, Middle };

struct HostEvent {
  enum class Kind : uint8_t {
    KeyDown,
    KeyUp,
    Character,  ///< Typed, but with no key that the host could name.
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    Break,
    FocusLost,  ///< Whatever is held down will not be seen to come up.
    Resize,
    Close,
  };

  Kind kind = Kind::MouseMove;
  uint8_t virtualKey = 0;
  uint8_t scanCode = 0;  ///< 0 if the host has no physical keys.
  bool isExtendedKey = false;
  char character = 0;  ///< What the host's keyboard layout made of a KeyDown, if anything.
  MouseButton button = MouseButton::Left;
  bool mayBeDoubleClick = true;  ///< A script's clicks come fast without being double ones.
  Point position;
  int wheelSteps = 0;  ///< Away from the user.
};

/// The desktop's picture: a byte to a pixel, each an index into the palette.
struct HostFrame {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  size_t stride = 0;
  std::span<const ColorRef> palette;
};

/// The shape of the mouse pointer, row by row, as 0xAARRGGBB.
struct PointerImage {
  int width = 0;
  int height = 0;
  Point hotSpot;
  std::span<const uint32_t> pixels;
};

inline constexpr int kAudioSamplesPerSecond = 44100;

/// Fills a buffer with the next mono samples. It is called on a thread of the host's.
using AudioSource = std::function<void(std::span<int16_t>)>;

class Host {
 public:
  Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  virtual ~Host() = default;

  /// Width and height of the desktop. A Resize event tells of a change.
  virtual Point ScreenSize() const = 0;

  /// Shows the parts of the frame that have changed.
  virtual void Present(const HostFrame& frame, std::span<const Rect> damage) = 0;

  /// The next event, if one is waiting.
  virtual std::optional<HostEvent> PollEvent() = 0;

  /// Sleeps until there is an event, or for the given time at most. It may return early.
  virtual void Wait(std::optional<uint32_t> milliseconds) = 0;

  /// The application asks for a key and has none. True if that has brought new events.
  virtual bool OfferKeys() { return false; }

  /// The time since the host was made.
  virtual uint64_t Milliseconds() const = 0;

  /// An image without pixels hides the pointer.
  virtual void SetPointerImage(const PointerImage& image) = 0;
  virtual void MovePointer(Point position) = 0;

  /// UTF-8, with a line feed at the end of a line.
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;

  virtual void Beep() = 0;

  /// Plays the source from now on; an empty one brings silence. The former source is not called
  /// again once this returns. A host without a loudspeaker never calls it.
  virtual void SetAudioSource(AudioSource source) = 0;
};

/// The host of the running desktop; null while there is none.
inline constinit Host* gHost = nullptr;

}  // namespace zem
