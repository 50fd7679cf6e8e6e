#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/NullAudio.h"
#include "engine/resources/Resources.h"

namespace {

using engine::AudioCall;
using Kind = engine::AudioCall::Kind;

class NullAudioTest : public testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("vestrel-audio-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Sounds");
    for (const char* name : {"Sounds/Click.wav", "Sounds/Select.wav", "Sounds/Theme.ogg", "Sounds/readme.txt"}) {
      std::ofstream(root / name) << "data";
    }
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
  engine::NullAudio audio;
};

TEST_F(NullAudioTest, RecordsEveryRequestInOrder) {
  engine::Resources resources(root);
  engine::AudioClipCache clips(audio, resources);
  auto click = clips.Load("Sounds/Click");
  auto select = clips.Load("Sounds/Select.wav");
  auto theme = clips.Load("Sounds/Theme");
  ASSERT_TRUE(click && select && theme);

  audio.PlayOneShot(click.get(), 1.0f, 1.0f);
  audio.PlayOneShot(select.get(), 0.5f, 1.04f);
  audio.PlayOneShot(click.get(), 2.0f, 1.0f);  // volume is clamped to 1
  audio.PlayOneShot(nullptr, 1.0f, 1.0f);      // a missing clip plays nothing
  audio.PlayMusic(theme.get(), true);
  audio.SetMusicVolume(0.25f);
  audio.StopMusic();

  EXPECT_EQ(audio.OneShots(), (std::vector<std::string>{"Click", "Select", "Click"}));
  const std::vector<AudioCall> expected{
      {Kind::PlayOneShot, "Click", 1.0f, 1.0f, false},   {Kind::PlayOneShot, "Select", 0.5f, 1.04f, false},
      {Kind::PlayOneShot, "Click", 1.0f, 1.0f, false},   {Kind::PlayMusic, "Theme", 1.0f, 1.0f, true},
      {Kind::SetMusicVolume, "Theme", 0.25f, 1.0f, false}, {Kind::StopMusic, "Theme", 0.25f, 1.0f, false}};
  EXPECT_EQ(audio.calls(), expected);
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);
}

TEST_F(NullAudioTest, MissingSoundsReadAsNoneAndFoldersSkipOtherFiles) {
  engine::Resources resources(root);
  engine::AudioClipCache clips(audio, resources);
  EXPECT_EQ(clips.Load("Sounds/Nope"), nullptr);
  EXPECT_EQ(audio.LoadClip(root / "Sounds/Nope.wav"), nullptr);
  auto all = clips.LoadFolder("Sounds");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->name(), "Click");
  EXPECT_EQ(all[2]->name(), "Theme");
  EXPECT_EQ(clips.Load("Sounds/Click"), all[0]);  // loaded once
}

}  // namespace
