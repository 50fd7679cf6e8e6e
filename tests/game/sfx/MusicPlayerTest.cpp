/*
 * Checks how music follows scene changes, by stepping frames and reading the volume and the
 * recorded calls of the test audio. A change normally starts with FadeOut for the coming scene,
 * followed by its load; the player then fades the old track to zero, stops it and fades the new
 * one in. Played lists the tracks started, in order, so a needless restart or a track that should
 * have been skipped shows up as an extra entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioCall.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/sfx/MusicPlayer.h"
#include "game/support/ShellFixture.h"

namespace vestrel::test {
namespace {

// Fades step by the fixed step (0.02 s) once per frame: a 1 s fade is 50 frames.
constexpr int FADE_FRAMES = 50;

class MusicPlayerTest : public ShellFixture {
protected:
  void SetUp() override {
    for (const char* name : {"Login", "Home", "Mictlan", "Battlefield", "Silent"}) {
      // The scenes are registered empty, since only their names matter for choosing a track.
      h.scenes().RegisterScene(name, [](engine::Scene&) {});
    }
    engine::GameObject* object = h.scenes().persistentScene().CreateGameObject("Music");
    // The player has to outlive the scene loads in the tests, or the music pointer would dangle
    // after the first one.
    h.scenes().DontDestroyOnLoad(object);
    music = object->AddComponent<MusicPlayer>();
    std::vector<SceneMusic> table = MusicPlayer::DefaultMusicTable(clips);
    table.push_back(SceneMusic{"Mictlan", clips.Load("Audio/Music/Home")});  // the first row counts
    music->Setup(&audio, table);
  }

  std::string current() const { return music->currentTrack() ? music->currentTrack()->name() : ""; }
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& call : audio.calls()) {
      if (call.kind == engine::AudioCall::Kind::PlayMusic) names.push_back(call.clip);
    }
    return names;
  }
  // The change the level manager makes: fade out first, then the load.
  void Change(const std::string& scene) {
    MusicPlayer::FadeOut(scene);
    ASSERT_TRUE(h.LoadSceneNow(scene));
  }
  // Long enough for a full fade-out and fade-in one after the other, with 5 frames to spare: 2 *
  // 50 + 5 = 105.
  void Settle() { h.Frames(2 * FADE_FRAMES + 5); }

  MusicPlayer* music = nullptr;
};

TEST_F(MusicPlayerTest, ASceneChangeFadesTheTrackOutThenTheNextOneIn) {
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  Settle();
  EXPECT_EQ(current(), "Login");
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);

  MusicPlayer::SetMusicVolume(0.8f);
  MusicPlayer::FadeOut("Home");
  std::vector<float> volumes;
  for (int i = 0; i < FADE_FRAMES + 2; ++i) {
    h.Frame();
    volumes.push_back(audio.musicVolume());
  }
  // Down by 0.8 / 50 each frame, then the track stops.
  EXPECT_NEAR(volumes[0], 0.8f * (1.0f - 2.0f / FADE_FRAMES), 1e-4f);
  // Two steps have been taken by the end of the first frame, so volumes[i] is 0.8 - (i + 2) *
  // 0.016: volumes[0] is 0.768, and volumes[23], after 25 steps, is 0.4.
  EXPECT_NEAR(volumes[FADE_FRAMES / 2 - 2], 0.4f, 1e-3f);
  // Equal neighbours are allowed because the last entries all stay at zero once the fade has
  // ended.
  for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_LE(volumes[i], volumes[i - 1]);
  EXPECT_EQ(current(), "");
  EXPECT_FALSE(audio.isMusicPlaying());

  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frame();
  EXPECT_EQ(current(), "Home");
  // One frame in, the new track is still close to silence, so it was faded in and did not start at
  // 0.8.
  EXPECT_LT(audio.musicVolume(), 0.1f);
  Settle();
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.8f);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Login", "Home"}));
}

TEST_F(MusicPlayerTest, ASharedTrackPlaysOnAndASceneWithoutATrackGoesSilent) {
  MusicPlayer* player = music;
  // Replaces the fixture's table with one in which both scenes share a clip; what counts is the
  // track, not the scene name.
  player->Setup(&audio, {SceneMusic{"Home", clips.Load("Audio/Music/Home")},
                         SceneMusic{"Mictlan", clips.Load("Audio/Music/Home")}});
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  Settle();
  Change("Mictlan");
  Settle();
  EXPECT_EQ(Played(), (std::vector<std::string>{"Home"}));  // never restarted
  EXPECT_EQ(current(), "Home");
  // Change asks for a fade-out first, yet the volume has to end at full because the coming scene
  // keeps the same track.
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);

  // "Silent" is a registered scene without a row in the table, so the fade-out ends in a stop and
  // nothing follows it.
  Change("Silent");
  Settle();
  EXPECT_EQ(current(), "");
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(MusicPlayerTest, ALoadWithoutAFadeOutStillStartsItsTrack) {
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  Settle();
  // The duel's battle scene is loaded by the networking layer, with no fade-out before it.
  ASSERT_TRUE(h.LoadSceneNow("Battlefield"));
  Settle();
  EXPECT_EQ(current(), "Battlefield");
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Home", "Battlefield"}));
}

TEST_F(MusicPlayerTest, TheLatestRequestWinsOverAWaitingOne) {
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  Settle();
  MusicPlayer::FadeOut("Battlefield");
  ASSERT_TRUE(h.LoadSceneNow("Battlefield"));  // its fade-in waits for the fade-out
  ASSERT_TRUE(h.LoadSceneNow("Login"));        // asked for later, while the first still waits
  Settle();
  EXPECT_EQ(current(), "Login");
  // Battlefield is missing although its scene was loaded: its track was still waiting for the
  // fade-out when Login replaced it.
  EXPECT_EQ(Played(), (std::vector<std::string>{"Home", "Login"}));

  // ForcePlayTrack on the scene's own track changes nothing.
  MusicPlayer::ForcePlayTrack();
  Settle();
  EXPECT_EQ(Played().size(), 2u);
}

TEST_F(MusicPlayerTest, MusicSwitchedOffFadesWithTargetZero) {
  MusicPlayer::SetMusicVolume(0.0f);
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  Settle();
  // A volume of zero mutes the track but does not keep it from being chosen and started.
  EXPECT_EQ(current(), "Home");
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
}

}  // namespace
}  // namespace vestrel::test
