#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/support/ShellFixture.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/LoginScene.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/MusicPlayer.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/utilities/TimeSystem.h"
#include "sdl/OffscreenSceneTest.h"

namespace {

using engine::Color;
using engine::PixelBuffer;

// Share of the pixels of a rect within a few steps of a colour.
float ShareNear(const PixelBuffer& pixels, int x0, int y0, int w, int h, const char* hex, int tolerance = 14) {
  Color want = Color::FromHex(hex).value();
  int count = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint8_t* p = pixels.At(x, y);
      if (std::abs(p[0] - static_cast<int>(want.r * 255)) <= tolerance &&
          std::abs(p[1] - static_cast<int>(want.g * 255)) <= tolerance &&
          std::abs(p[2] - static_cast<int>(want.b * 255)) <= tolerance) {
        ++count;
      }
    }
  }
  return static_cast<float>(count) / static_cast<float>(w * h);
}

// The game's scenes on the software renderer, walked by their buttons as a player would.
class ShellSceneScreenshot : public vestrel::test::OffscreenSceneTest {
protected:
  void SetUp() override {
    vestrel::LevelManager::ResetStatics();
    vestrel::CombatSettings::ResetStatics();
    // Its own content, save, texts and clock: a test run before it may have left none, or its own.
    vestrel::SaveMaster::Reset();
    vestrel::SOLibrary::Reset();
    vestrel::TimeSystem::ResetStatics();
    vestrel::RecordsStartUp::Install();
    ASSERT_TRUE(vestrel::SOLibrary::Initialize(h.resources));
    vestrel::LocalisationSystem::SetResources(h.resources);
    vestrel::LocalisationSystem::Init();
    // A returning player who has had today's login reward: no guide and no day's pop-ups stand
    // over the screens.
    vestrel::PlayerData& player = vestrel::SaveMaster::playerData();
    player.SetTutorialPartsCompleted(3);
    player.SetTutorialCompleted();
    player.SetLastLoginRewardRefreshedTime(vestrel::TimeSystem::currentDateTime());
    vestrel::SaveMaster::arenaData().SetArenaBugCompensationReceived();
    StartRendering();
    if (HasFatalFailure()) return;
    services = vestrel::AppServices{&audio, clips.get(), &input, {}};
    vestrel::RegisterShellScenes(h.scenes(), services);
    ASSERT_TRUE(h.LoadSceneNow("Login"));
    h.Frames(40);
    // The first run asks for the language; no accounts here, so offline play leads on.
    if (engine::GameObject* confirm = h.scene().Find(vestrel::LANGUAGE_CONFIRM_BUTTON);
        confirm != nullptr && confirm->activeInHierarchy()) {
      Press(vestrel::LANGUAGE_CONFIRM_BUTTON);
      h.Frames(40);
    }
    Press(vestrel::LOGIN_PLAY_OFFLINE_BUTTON);
    h.Frames(5);
  }
  void TearDown() override {
    OffscreenSceneTest::TearDown();
    vestrel::test::ResetShellStatics();
    vestrel::SOLibrary::Reset();
  }

  void Press(const std::string& name) {
    engine::GameObject* object = h.scene().Find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(ui->SendClick(object)) << name;
  }
  void GoTo(const std::string& scene) {
    Press(vestrel::GoButtonName(scene));
    ASSERT_TRUE(h.RunUntil([&] { return h.scenes().activeSceneName() == scene; }, 3.0));
    h.Frames(40);  // the new scene's brightening
  }

  vestrel::AppServices services;
};

TEST_F(ShellSceneScreenshot, LoginHomeWithAPopupThatEscapeCloses) {
  PixelBuffer login = Shot("shell-login.png");
  EXPECT_GT(ShareNear(login, 0, 0, 40, 40, "#14213D"), 0.95f);  // fully brightened

  GoTo("Home");
  PixelBuffer home = Shot("shell-home.png");
  // The map fills the screen: no trace of the login colour.
  EXPECT_LT(ShareNear(home, 0, 200, 200, 200, "#14213D"), 0.05f);

  Press(vestrel::INVENTORY_BUTTON);
  h.Frames(30);
  PixelBuffer open = Shot("shell-home-inventory.png");
  // The inventory's body at the centre, the map dimmed behind its backdrop.
  EXPECT_GT(ShareNear(open, 40, 100, 60, 20, "#F4EBD9"), 0.5f);

  script.PressKey(engine::Key::Escape);
  h.Frames(40);
  PixelBuffer closed = Shot("shell-home-closed.png");
  EXPECT_LT(ShareNear(closed, 40, 100, 60, 20, "#F4EBD9"), 0.3f);
}

}  // namespace
