#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "app/DesktopApp.h"
#include "engine/log/LogCapture.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlScreenshot.h"
#include "game/app/LevelManager.h"
#include "game/support/ShellFixture.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/utilities/TimeSystem.h"

namespace {

using vestrel::AppOptions;
using vestrel::DesktopApp;

class DesktopAppTest : public testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(scratch);
    options.offscreen = true;
    options.screenshot = scratch / "shot.png";
    options.frames = 1;
    options.timeServer = "http://127.0.0.1:9/";  // the clock stays offline, on this machine
  }
  // A run leaves the game's statics as a process would keep them (the content, the save and its
  // folder, the language, the clock, the battle's and the scenes' settings): the next test starts
  // fresh.
  void TearDown() override {
    engine::SdlPlatform::ResetTermination();
    vestrel::test::ResetShellStatics();
    vestrel::SOLibrary::Reset();
    std::filesystem::remove_all(scratch);
  }

  std::filesystem::path scratch =
      std::filesystem::path(testing::TempDir()) / ("vestrel-app-" + std::to_string(::getpid()));
  AppOptions options;
};

// A wrong --assets is one clear start-up error, not a missing-file line per picture and sound.
TEST_F(DesktopAppTest, AMissingAssetFolderIsOneStartUpError) {
  { std::ofstream(scratch / "a-file") << "not a folder"; }
  for (const auto& assets : {scratch / "not-there", scratch / "a-file"}) {
    SCOPED_TRACE(assets.string());
    options.assets = assets;
    engine::LogCapture log(spdlog::level::warn);
    EXPECT_EQ(DesktopApp(options).Run(), 1);
    ASSERT_EQ(log.messages().size(), 1u) << log.text();
    EXPECT_TRUE(log.Contains(assets.string(), spdlog::level::err)) << log.text();
    EXPECT_FALSE(std::filesystem::exists(*options.screenshot));
  }
}

// The start scene is live in the first frame: a one-frame screenshot shows it, not just the clear.
// It shows under the scene's fade from black, which has come the further the longer the start-up
// took after the engine was made (a dozen dark shades on a quick start, several dozen on a slow one).
TEST_F(DesktopAppTest, AOneFrameScreenshotShowsTheScene) {
  ASSERT_EQ(DesktopApp(options).Run(), 0);
  auto pixels = engine::LoadPixels(*options.screenshot);
  ASSERT_TRUE(pixels);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < pixels->height; y += 4) {
    for (int x = 0; x < pixels->width; x += 4) {
      const std::uint8_t* p = pixels->At(x, y);
      colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
    }
  }
  EXPECT_GT(colours.size(), 4u);
}

// The widget gallery on a notched phone: the notch and the home bar show the bare background, the
// safe area between them the gallery.
TEST_F(DesktopAppTest, TheWidgetGalleryKeepsToTheSimulatedSafeArea) {
  options.widgets = true;
  options.device = "notched-phone";  // 1080x2400, 120 notch, 60 home bar: 48 and 24 of 960
  options.width = 432;
  options.height = 960;
  options.dataDir = scratch / "data";
  options.frames = 3;
  ASSERT_EQ(DesktopApp(options).Run(), 0);
  auto pixels = engine::LoadPixels(*options.screenshot);
  ASSERT_TRUE(pixels);
  auto rgb = [&](int x, int y) {
    const std::uint8_t* p = pixels->At(x, y);
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  };
  EXPECT_EQ(rgb(4, 20), 0x0E1621u);   // under the notch
  EXPECT_EQ(rgb(4, 60), 0x17202Au);   // the safe area's top
  EXPECT_EQ(rgb(4, 950), 0x0E1621u);  // the home bar
  EXPECT_NE(rgb(4, 920), 0x0E1621u);  // the main tab bar sits above it
}

// With no font to draw a letter, the game stops at start with one clear line instead of running
// without any text.
TEST_F(DesktopAppTest, NoUsableFontStopsTheStart) {
  std::filesystem::create_directories(scratch / "assets-without-fonts");
  std::filesystem::create_directories(scratch / "no-system-fonts");
  options.assets = scratch / "assets-without-fonts";
  options.dataDir = scratch / "data";
  DesktopApp app(options);
  app.SetSystemFontFolder(scratch / "no-system-fonts");
  engine::LogCapture log(spdlog::level::err);
  EXPECT_EQ(app.Run(), 1);
  EXPECT_TRUE(log.Contains("Cannot start: no usable font", spdlog::level::err)) << log.text();
  EXPECT_FALSE(std::filesystem::exists(*options.screenshot));
  EXPECT_FALSE(std::filesystem::exists(options.dataDir)) << "stopped before anything was written";
}

// A data folder that cannot take a file is reported when the game starts, not found at quit, and
// the quit whose save failed is not a clean end.
TEST_F(DesktopAppTest, AnUnwritableDataFolderIsReportedAtStartAndItsQuitFails) {
  { std::ofstream(scratch / "a-file") << "not a folder"; }
  options.dataDir = scratch / "a-file" / "data";
  engine::LogCapture log(spdlog::level::info);
  EXPECT_EQ(DesktopApp(options).Run(), 1);
  const auto messages = log.messages();
  std::size_t reported = messages.size();
  std::size_t closing = messages.size();
  std::size_t times = 0;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].text.find("cannot be written") != std::string::npos && messages[i].level >= spdlog::level::err) {
      reported = std::min(reported, i);
      ++times;
    }
    if (messages[i].text.rfind("Closing after", 0) == 0) closing = i;
  }
  EXPECT_EQ(times, 1u) << log.text();
  EXPECT_LT(reported, closing) << "reported at start";
  EXPECT_TRUE(log.Contains("the save on quit failed", spdlog::level::err)) << log.text();
  // And shown: the notice's red band stands over the top of the first frame.
  auto pixels = engine::LoadPixels(*options.screenshot);
  ASSERT_TRUE(pixels);
  const std::uint8_t* band = pixels->At(20, 20);
  EXPECT_GT(band[0], 2 * band[2]) << "red over the scene's dark blue";
}

// A screenshot run stopped by SIGTERM fails and says why.
TEST_F(DesktopAppTest, SigtermDuringAScreenshotRunIsLoggedAndFails) {
  engine::SdlPlatform::InstallSignalHandlers();  // before the signal can arrive
  options.frames = 100000;
  engine::LogCapture log(spdlog::level::info);
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(::getpid(), SIGTERM);
  });
  int code = DesktopApp(options).Run();
  sender.join();
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(log.Contains("Stopped by SIGTERM", spdlog::level::warn)) << log.text();
  EXPECT_TRUE(log.Contains("No screenshot", spdlog::level::err)) << log.text();
  EXPECT_FALSE(std::filesystem::exists(*options.screenshot));
}

}  // namespace
