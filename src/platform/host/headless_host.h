#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/host/host.h"

namespace zem {

class Ticker;

/// The application waits, but no input can come any more and no timer will end the wait.
class WaitsForever : public std::runtime_error {
 public:
  WaitsForever() : std::runtime_error("The application waits for input that cannot come.") {}
};

/// Keys held down while another is pressed or a button is clicked; they combine with |.
enum Modifiers : unsigned { kNoModifiers = 0, kShiftKey = 1, kControlKey = 2, kAltKey = 4 };

/// A host without a display, whose user is a script. The script is played in order: events are
/// handed out as soon as they are asked for, up to the next Delay or WhenIdle.
class HeadlessHost : public Host {
 public:
  enum class Clock {
    Real,
    /// Stands still but for Advance and for waits, which take no real time.
    Simulated,
  };

  explicit HeadlessHost(Clock clock = Clock::Simulated, Point screenSize = {1024, 768});
  ~HeadlessHost() override;

  // The script. Positions are screen coordinates.

  void Send(const HostEvent& event);
  /// ANSI text; '\n' and '\r' are the Return key.
  void Type(std::string_view text);
  void Press(int virtualKey, unsigned modifiers = kNoModifiers);
  void KeyDown(int virtualKey);
  void KeyUp(int virtualKey);
  void MoveMouse(Point to);
  void ButtonDown(Point at, MouseButton button = MouseButton::Left);
  void ButtonUp(Point at, MouseButton button = MouseButton::Left);
  void Click(Point at, MouseButton button = MouseButton::Left);
  void DoubleClick(Point at);
  void Drag(Point from, Point to, MouseButton button = MouseButton::Left);
  void PressBreak();
  void Resize(Point screenSize);
  void RequestClose();
  /// Holds the rest of the script back for that long.
  void Delay(uint32_t milliseconds);
  /// Holds the rest of the script back until the application waits, and then runs the action: the
  /// way to look at a menu or a modal dialog. What the action adds to the script is played next.
  void WhenIdle(std::function<void()> action);
  bool IsScriptDone() const { return script_.empty(); }

  /// The source is asked for one character whenever the script is done and the application wants
  /// a key. Once it has returned nothing it is not asked again.
  void SetKeySource(std::function<std::optional<char>()> source);

  /// Moves the clock forward.
  void Advance(uint32_t milliseconds);

  /// A running timer would keep an application busy for good, so a wait that takes the simulated
  /// clock beyond this time throws WaitsForever. It is an hour to begin with.
  void SetTimeLimit(uint64_t milliseconds) { timeLimit_ = milliseconds; }

  // What was last presented, and what else the user would have noticed.

  ColorRef PixelAt(Point position) const;
  bool SaveScreenshot(const std::string& bmpPath) const;
  uint64_t PresentedPixelCount() const { return presentedPixels_; }
  int BeepCount() const { return beeps_; }
  /// The next samples of the audio source; silence if there is none.
  std::vector<int16_t> Listen(size_t samples);

  Point ScreenSize() const override { return screenSize_; }
  void Present(const HostFrame& frame, std::span<const Rect> damage) override;
  std::optional<HostEvent> PollEvent() override;
  void Wait(std::optional<uint32_t> milliseconds) override;
  bool OfferKeys() override;
  uint64_t Milliseconds() const override;
  void SetPointerImage(const PointerImage&) override {}
  void MovePointer(Point) override {}
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(std::string_view text) override { clipboard_ = text; }
  void Beep() override { ++beeps_; }
  void SetAudioSource(AudioSource source) override { audio_ = std::move(source); }

 private:
  struct Pause {
    uint32_t length;
    std::optional<uint64_t> end;
  };
  using Action = std::function<void()>;
  using Step = std::variant<HostEvent, Pause, Action>;

  void Append(Step step);
  uint32_t TimeLeft(Pause& pause) const;
  void RunIdleAction();
  void Sleep(uint32_t milliseconds);

  std::unique_ptr<Ticker> ticker_;  ///< Only the real clock ticks.
  uint64_t realStart_ = 0;
  uint64_t advanced_ = 0;
  uint64_t timeLimit_ = 60 * 60 * 1000;
  std::deque<Step> script_;
  std::function<std::optional<char>()> keySource_;
  Point screenSize_;
  Point pictureSize_;
  std::vector<uint8_t> picture_;
  std::vector<ColorRef> palette_;
  uint64_t presentedPixels_ = 0;
  std::string clipboard_;
  AudioSource audio_;
  int beeps_ = 0;
};

}  // namespace zem
