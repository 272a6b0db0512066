/*
 * Plays a scripted user to an application and keeps what it presents in memory. Input functions
 * append steps to one queue; PollEvent hands out events from its front and stops at a pause that
 * is still running or at an action. Wait is what gets past those: it sleeps for a pause and runs
 * an action. Time is real or simulated, and the presence of ticker_ decides which. Present copies
 * the damaged pixels into a picture that PixelAt and SaveScreenshot read.
 */
#include "platform/host/headless_host.h"

#include <chrono>
#include <fstream>
#include <utility>

#include "platform/base/constants.h"
#include "platform/host/ticker.h"

namespace zem {
namespace {

using Kind = HostEvent::Kind;

constexpr std::pair<unsigned, int> kModifierKeys[] = {
    {kControlKey, VK_CONTROL}, {kShiftKey, VK_SHIFT}, {kAltKey, VK_MENU}};

uint64_t RealMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

#pragma pack(push, 1)
// The fields are written to the file as they lie in memory. Without packing, the compiler would
// align fileBytes to 4 and shift everything after the signature.
struct BmpHeader {
  char signature[2] = {'B', 'M'};
  uint32_t fileBytes = 0;
  uint32_t reserved = 0;
  uint32_t pixelOffset = 54;
  uint32_t infoBytes = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitsPerPixel = 24;
  uint32_t unused[6] = {};
};
#pragma pack(pop)
static_assert(sizeof(BmpHeader) == 54);

}  // namespace

// The start time is subtracted later, so that the real clock also begins at 0.
HeadlessHost::HeadlessHost(Clock clock, Point screenSize) : screenSize_(screenSize) {
  if (clock == Clock::Real) {
    ticker_ = std::make_unique<Ticker>();
    realStart_ = RealMilliseconds();
  }
}

// Defined here, where Ticker is complete, because unique_ptr needs the full type to delete it.
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Append(Step step) {
  script_.push_back(std::move(step));
  RaiseTickFlags();
}

void HeadlessHost::Send(const HostEvent& event) {
  Append(event);
}

void HeadlessHost::Type(std::string_view text) {
  // Only Character events are sent, with no key going down or up. A "\r\n" pair counts as two
  // Returns.
  for (const char c : text) Send({.kind = Kind::Character, .character = c == '\n' ? '\r' : c});
}

void HeadlessHost::Press(int virtualKey, unsigned modifiers) {
  for (const auto& [modifier, key] : kModifierKeys) {
    if (modifiers & modifier) KeyDown(key);
  }
  KeyDown(virtualKey);
  KeyUp(virtualKey);
  for (const auto& [modifier, key] : kModifierKeys) {
    if (modifiers & modifier) KeyUp(key);
  }
}

void HeadlessHost::KeyDown(int virtualKey) {
  Send({.kind = Kind::KeyDown, .virtualKey = static_cast<uint8_t>(virtualKey)});
}

void HeadlessHost::KeyUp(int virtualKey) {
  Send({.kind = Kind::KeyUp, .virtualKey = static_cast<uint8_t>(virtualKey)});
}

void HeadlessHost::MoveMouse(Point to) {
  Send({.kind = Kind::MouseMove, .position = to});
}

void HeadlessHost::ButtonDown(Point at, MouseButton button) {
  // Two separate clicks in the same place must not merge into a double click. DoubleClick
  // therefore sends its second press itself, without this flag.
  Send({.kind = Kind::ButtonDown, .button = button, .mayBeDoubleClick = false, .position = at});
}

void HeadlessHost::ButtonUp(Point at, MouseButton button) {
  Send({.kind = Kind::ButtonUp, .button = button, .position = at});
}

void HeadlessHost::Click(Point at, MouseButton button) {
  ButtonDown(at, button);
  ButtonUp(at, button);
}

void HeadlessHost::DoubleClick(Point at) {
  Click(at);
  Send({.kind = Kind::ButtonDown, .position = at});
  ButtonUp(at);
}

void HeadlessHost::Drag(Point from, Point to, MouseButton button) {
  ButtonDown(from, button);
  MoveMouse(to);
  ButtonUp(to, button);
}

void HeadlessHost::PressBreak() {
  Send({.kind = Kind::Break});
}

void HeadlessHost::Resize(Point screenSize) {
  Send({.kind = Kind::Resize, .position = screenSize});
}

void HeadlessHost::RequestClose() {
  Send({.kind = Kind::Close});
}

void HeadlessHost::Delay(uint32_t milliseconds) {
  Append(Pause{milliseconds, std::nullopt});
}

void HeadlessHost::WhenIdle(std::function<void()> action) {
  Append(std::move(action));
}

void HeadlessHost::SetKeySource(std::function<std::optional<char>()> source) {
  keySource_ = std::move(source);
}

bool HeadlessHost::OfferKeys() {
  // The source is asked only when the script is empty, so scripted input comes first. Its
  // character joins the script through Type, and PollEvent delivers it.
  if (!script_.empty() || !keySource_) return false;
  const std::optional<char> key = keySource_();
  if (key) {
    Type({&*key, 1});
  } else {
    keySource_ = nullptr;
  }
  return key.has_value();
}

void HeadlessHost::Advance(uint32_t milliseconds) {
  advanced_ += milliseconds;
  RaiseTickFlags();
}

uint64_t HeadlessHost::Milliseconds() const {
  return advanced_ + (ticker_ ? RealMilliseconds() - realStart_ : 0);
}

/// A pause begins when the script first comes to it.
uint32_t HeadlessHost::TimeLeft(Pause& pause) const {
  const uint64_t now = Milliseconds();
  // The end is fixed once and then kept: a pause of 500 first reached at 2000 ends at 2500, and at
  // 2300 there are 200 left.
  if (!pause.end) pause.end = now + pause.length;
  return *pause.end > now ? static_cast<uint32_t>(*pause.end - now) : 0;
}

std::optional<HostEvent> HeadlessHost::PollEvent() {
  // The loop's own pop_front removes only pauses that are over. An event is copied and removed
  // before the return, and an action stays in front until Wait runs it.
  for (; !script_.empty(); script_.pop_front()) {
    if (const auto* next = std::get_if<HostEvent>(&script_.front())) {
      const HostEvent event = *next;
      script_.pop_front();
      // The size changes only when the event is handed out, so ScreenSize does not run ahead of
      // what the application has been told.
      if (event.kind == Kind::Resize) screenSize_ = event.position;
      return event;
    }
    auto* pause = std::get_if<Pause>(&script_.front());
    if (pause == nullptr || TimeLeft(*pause) > 0) break;
  }
  return std::nullopt;
}

void HeadlessHost::Wait(std::optional<uint32_t> milliseconds) {
  // If an event is in front, none of the branches applies and the wait ends at once.
  if (script_.empty()) {
    if (!milliseconds) throw WaitsForever();
    Sleep(*milliseconds);
  } else if (auto* pause = std::get_if<Pause>(&script_.front())) {
    Sleep(std::min(TimeLeft(*pause), milliseconds.value_or(UINT32_MAX)));
  } else if (std::holds_alternative<Action>(script_.front())) {
    RunIdleAction();
  }
}

void HeadlessHost::RunIdleAction() {
  const Action action = std::get<Action>(std::move(script_.front()));
  script_.pop_front();
  // The remaining steps are set aside so that those added by the action come first: if A stands
  // before X and adds Y, the script becomes Y, X.
  std::deque<Step> rest = std::exchange(script_, {});
  action();
  for (Step& step : rest) Append(std::move(step));
}

void HeadlessHost::Sleep(uint32_t milliseconds) {
  if (ticker_) {
    ticker_->RestDuring(
        [=] { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); });
    return;
  }
  // The limit is tested before the clock moves, and reaching it exactly is allowed. With a limit
  // of 1000 and the clock at 990, a wait of 10 passes and one of 11 throws.
  if (advanced_ + milliseconds > timeLimit_) throw WaitsForever();
  Advance(milliseconds);
}

void HeadlessHost::Present(const HostFrame& frame, std::span<const Rect> damage) {
  pictureSize_ = {frame.width, frame.height};
  // Pixels outside the damage survive from earlier frames, but resizing does not rearrange rows.
  // When the width changes, the damage must therefore cover the whole frame. Damage is not clipped
  // here and has to lie within the frame.
  picture_.resize(static_cast<size_t>(frame.width) * frame.height);
  palette_.assign(frame.palette.begin(), frame.palette.end());
  for (const Rect& area : damage) {
    for (int y = area.top; y < area.bottom; ++y) {
      std::copy_n(frame.pixels + y * frame.stride + area.left, area.Width(),
                  &picture_[y * frame.width + area.left]);
    }
    presentedPixels_ += area.Width() * area.Height();
  }
}

ColorRef HeadlessHost::PixelAt(Point position) const {
  if (!Rect(0, 0, pictureSize_.x, pictureSize_.y).Contains(position)) return 0;
  return palette_[picture_[position.y * pictureSize_.x + position.x]];
}

bool HeadlessHost::SaveScreenshot(const std::string& bmpPath) const {
  std::string rows;
  // BMP stores the bottom row first and each pixel as blue, green, red, which is why the shifts
  // run from 16 down to 0.
  for (int y = pictureSize_.y - 1; y >= 0; --y) {
    for (int x = 0; x < pictureSize_.x; ++x) {
      const ColorRef color = PixelAt({x, y});
      for (const int shift : {16, 8, 0}) rows += static_cast<char>(color >> shift);
    }
    // Each row is padded to a multiple of 4 bytes, so 3 pixels take 12 bytes instead of 9.
    // Rounding the total works because all earlier rows are already padded.
    rows.resize((rows.size() + 3) / 4 * 4);
  }
  const BmpHeader header{.fileBytes = static_cast<uint32_t>(sizeof(BmpHeader) + rows.size()),
                         .width = pictureSize_.x,
                         .height = pictureSize_.y};
  std::ofstream file(bmpPath, std::ios::binary);
  file.write(reinterpret_cast<const char*>(&header), sizeof header);
  // Flushing before the test lets a failed write show in the result, as a failed open does.
  return static_cast<bool>(file << rows << std::flush);
}

std::vector<int16_t> HeadlessHost::Listen(size_t samples) {
  std::vector<int16_t> sound(samples);
  if (audio_) audio_(sound);
  return sound;
}

}  // namespace zem
