#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/NullAudio.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/log/LogCapture.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/sfx/MusicPlayer.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/CanvasSelector.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/cards/Utilities.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/utilities/TimeSystem.h"
#include "support/EngineHarness.h"

namespace vestrel::test {

// The statics of the app shell back to a fresh process, with a fresh save (the settings the scenes
// read).
inline void ResetShellStatics() {
  RecordsStartUp::Uninstall();
  SaveMaster::Reset();
  TimeSystem::ResetStatics();
  LocalisationSystem::Reset();
  LevelManager::ResetStatics();
  CombatSettings::ResetStatics();
  KeyInputHandler::ResetStatics();
  SfxPlayer::ResetStatics();
  MusicPlayer::ResetStatics();
  CanvasSelector::ResetStatics();
  MusicPlayer::SetMusicVolume(1.0f);
  SfxPlayer::SetSoundVolume(1.0f);
  Utilities::SetPCVersionOverride(std::nullopt);
}

// A headless engine on the game's assets with null audio and hand-fed keys. Keys given to Frame
// go down in that frame and up after it; Hold keeps keys held until Release.
class ShellFixture : public testing::Test {
protected:
  ShellFixture() : h(VESTREL_ASSETS_DIR), clips(audio, h.resources) {
    ResetShellStatics();
    services = AppServices{&audio, &clips, &input, {}};
  }
  ~ShellFixture() override { ResetShellStatics(); }

  void Frame(std::initializer_list<engine::Key> down = {}, double dt = EngineHarness::DEFAULT_FRAME) {
    input.BeginFrame();
    for (engine::Key key : down) input.FeedKeyDown(key);
    h.Frame(dt);
    input.BeginFrame();  // frames stepped on the harness alone see no press
    for (engine::Key key : down) input.FeedKeyUp(key);
  }
  static SettingsData& settings() { return SaveMaster::settingsData(); }
  void Hold(engine::Key key) { input.FeedKeyDown(key); }
  void Release(engine::Key key) { input.FeedKeyUp(key); }

  // Declared before the harness: its teardown still runs hooks that log and sound.
  engine::LogCapture capture;
  engine::NullAudio audio;
  engine::Input input;
  EngineHarness h;
  engine::AudioClipCache clips;
  AppServices services;
};

}  // namespace vestrel::test
