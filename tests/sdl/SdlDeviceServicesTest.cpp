/*
 * Runs the SDL device services through the interface the game uses: text put on the clipboard
 * reads back byte for byte, and an empty URL is refused.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/SdlDeviceServices.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

TEST(SdlDeviceServices, ClipboardRoundTripsOnTheOffscreenDriver) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  engine::SdlPlatform platform(/*headless=*/false);
  // Reset once the platform has started, so later tests don't inherit the offscreen driver.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!platform.ok()) GTEST_SKIP() << "no offscreen video driver";
  engine::SdlDeviceServices sdl;
  vestrel::platform::IDeviceServices& services = sdl;  // what the game holds
  EXPECT_TRUE(services.SetClipboardText("ABCD-1234 \xc3\xa9"));
  EXPECT_EQ(services.GetClipboardText(), "ABCD-1234 \xc3\xa9");
  EXPECT_FALSE(services.OpenUrl(""));
}

}  // namespace
