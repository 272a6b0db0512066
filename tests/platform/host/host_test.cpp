/*
 * Tests the host that opens an SDL window and the headless one that is driven by hand. The SDL
 * test pushes made-up key events into SDL's queue and reads them back through PollEvent, while the
 * headless tests script the typing, the clock and the screen.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/base/constants.h"
#include "platform/host/headless_host.h"
#include "platform/host/sdl_host.h"
#include "support/paths.h"

namespace zem {
namespace {

using Kind = HostEvent::Kind;

TEST(DisplayHost, RefusesToRunUnseen) {
  // Without these variables SDL finds no screen, and the host has to fail with a message. They
  // stay unset for the rest of the process.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
    unsetenv(name);
  }
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(OpenDisplayHost(), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open a window"),
            std::string::npos);
}

TEST(DisplayHost, JoinsKeysWithTheirTextAndKnowsBreak) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const std::unique_ptr<Host> host = OpenDisplayHost();
  ASSERT_NE(host, nullptr);
  // Drops the events from opening the window, so that the next one polled is a key.
  while (host->PollEvent()) {
  }
  const auto press = [](SDL_Scancode place, SDL_Keycode symbol, uint16_t modifiers,
                        const char* text) {
    // SDL reports a key and its text as two events, which the host has to join into one.
    SDL_Event event{.key = {.type = SDL_KEYDOWN, .keysym = {place, symbol, modifiers}}};
    SDL_PushEvent(&event);
    event.text = {.type = SDL_TEXTINPUT};
    std::strcpy(event.text.text, text);
    SDL_PushEvent(&event);
  };

  press(SDL_SCANCODE_Y, SDLK_z, 0, "z");  // On a German keyboard.
  const HostEvent letter = host->PollEvent().value();
  // The virtual key follows the symbol, the scan code the key's place, where a US keyboard has its
  // Y.
  EXPECT_EQ(std::tuple(letter.virtualKey, letter.scanCode, letter.character),
            std::tuple('Z', 0x15, 'z'));
  press(SDL_SCANCODE_APOSTROPHE, 0xE4, 0, "ä");
  // The two UTF-8 bytes arrive as one ANSI character.
  EXPECT_EQ(host->PollEvent().value().character, '\xE4');
  press(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, "4");
  EXPECT_EQ(host->PollEvent().value().virtualKey, VK_NUMPAD4);

  press(SDL_SCANCODE_PERIOD, SDLK_PERIOD, KMOD_LCTRL, ".");
  EXPECT_EQ(host->PollEvent().value().kind, Kind::Break);
  std::raise(SIGINT);
  EXPECT_EQ(host->PollEvent().value().kind, Kind::Break);
  EXPECT_FALSE(host->PollEvent());
}

TEST(HeadlessHost, WhatAnIdleActionAddsIsPlayedFirst) {
  HeadlessHost host;
  host.WhenIdle([&] { host.Type("a"); });
  host.Type("b");
  // Typed keys are held back until the host waits, and the idle action runs before they are
  // released.
  EXPECT_FALSE(host.PollEvent());
  host.Wait(std::nullopt);
  EXPECT_EQ(host.PollEvent().value().character, 'a');
  EXPECT_EQ(host.PollEvent().value().character, 'b');
  host.SetTimeLimit(1500);
  host.Wait(1000);
  // This wait would end at 2000 ms, past the limit of 1500.
  EXPECT_THROW(host.Wait(1000), WaitsForever);
}

TEST(HeadlessHost, AScreenshotHasItsRowsFromTheBottomUp) {
  HeadlessHost host;
  const uint8_t pixels[] = {0, 1};
  const ColorRef palette[] = {Rgb('r', 'g', 'b'), Rgb('R', 'G', 'B')};
  const Rect all(0, 0, 1, 2);
  host.Present({pixels, 1, 2, 1, palette}, {&all, 1});
  ASSERT_TRUE(host.SaveScreenshot("shot.bmp"));
  // The BMP headers take 54 bytes. Pixels are stored as blue, green, red, and each row of 3 bytes
  // is padded to 4. The explicit length keeps the zeros in the string.
  EXPECT_EQ(test::ReadFile("shot.bmp").substr(54), std::string("BGR\0bgr\0", 8));
}

}  // namespace
}  // namespace zem
