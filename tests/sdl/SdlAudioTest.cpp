#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClipCache.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlAudioClip.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

// Runs on the dummy driver (SDL_AUDIODRIVER=dummy, set by CTest), so a device always opens.
class SdlAudioTest : public testing::Test {
protected:
  void SetUp() override {
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform = std::make_unique<engine::SdlPlatform>(/*headless=*/true);
    ASSERT_TRUE(platform->ok());
  }
  void TearDown() override { platform.reset(); }

  std::unique_ptr<engine::SdlPlatform> platform;
  engine::Resources resources{VESTREL_ASSETS_DIR};
};

TEST_F(SdlAudioTest, PlaysEffectsAtAnyPitchAndMusic) {
  engine::SdlAudio audio;
  ASSERT_TRUE(audio.available());
  engine::AudioClipCache clips(audio, resources);
  auto click = clips.Load("Demo/click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->name(), "click");

  audio.PlayOneShot(click.get(), 0.8f, 1.0f);
  audio.PlayOneShot(click.get(), 0.8f, 1.05f);
  audio.PlayOneShot(click.get(), 0.8f, 1.05f);  // reuses the resampled copy
  audio.PlayOneShot(click.get(), 1.0f, std::numeric_limits<float>::quiet_NaN());
  // Faster playback is shorter.
  const auto* own = dynamic_cast<const engine::SdlAudioClip*>(click.get());
  ASSERT_TRUE(own);
  Mix_Chunk* original = own->chunk();
  Mix_Chunk* pitched = own->PitchedChunk(105);
  ASSERT_TRUE(original && pitched);
  EXPECT_NE(original, pitched);
  EXPECT_EQ(own->PitchedChunk(105), pitched);
  EXPECT_NEAR(static_cast<double>(pitched->alen), original->alen / 1.05, original->alen * 0.01);

  // More overlapping plays than channels take the oldest channel.
  for (int i = 0; i < engine::SdlAudio::CHANNELS * 2; ++i) audio.PlayOneShot(click.get(), 0.5f, 1.0f);

  audio.SetMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
  audio.PlayMusic(click.get(), true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlAudioTest, MissingAndBrokenSoundsAreNone) {
  engine::SdlAudio audio;
  EXPECT_EQ(audio.LoadClip("/nonexistent/sound.wav"), nullptr);
  auto bogus = std::filesystem::path(testing::TempDir()) / ("vestrel-bogus-" + std::to_string(::getpid()) + ".wav");
  { std::ofstream(bogus) << "not a sound"; }
  EXPECT_EQ(audio.LoadClip(bogus), nullptr);
  std::filesystem::remove(bogus);
  audio.PlayOneShot(nullptr, 1.0f, 1.0f);
  audio.PlayMusic(nullptr, false);
}

TEST_F(SdlAudioTest, ClipOutlivingTheDeviceIsSafe) {
  std::shared_ptr<engine::AudioClip> kept;
  {
    engine::SdlAudio audio;
    kept = audio.LoadClip(resources.Root() / "Demo/click.wav");
    ASSERT_TRUE(kept);
    audio.PlayOneShot(kept.get(), 1.0f, 1.02f);
  }
  EXPECT_EQ(kept->name(), "click");
  // The device took the mixer data with it: nothing is left to play.
  const auto* own = dynamic_cast<const engine::SdlAudioClip*>(kept.get());
  ASSERT_TRUE(own);
  EXPECT_EQ(own->chunk(), nullptr);
  EXPECT_EQ(own->PitchedChunk(102), nullptr);
  EXPECT_EQ(own->Music(), nullptr);
  kept.reset();
}

// The start-up decodes its sounds on several threads at once and hands them to the cache: each
// clip comes out as a lone decode makes it, and the players' lookups (with or without the
// extension) find the handed-over clip instead of decoding again.
TEST_F(SdlAudioTest, ClipsDecodedOnSeveralThreadsMatchAndAreFoundInTheCache) {
  engine::SdlAudio audio;
  ASSERT_TRUE(audio.available());
  std::vector<std::string> names;
  for (const char* folder : {"Audio/Music", "Audio/Sfx"}) {
    for (const auto& entry : std::filesystem::directory_iterator(resources.Root() / folder)) {
      if (entry.path().extension() == ".wav") names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
  }
  ASSERT_GE(names.size(), 4u);
  std::vector<std::shared_ptr<engine::AudioClip>> together(names.size());
  {
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&] {
        for (std::size_t i = next++; i < names.size(); i = next++) {
          together[i] = audio.LoadClip(resources.Root() / (names[i] + ".wav"));
        }
      });
    }
  }
  engine::AudioClipCache clips(audio, resources);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const auto alone = audio.LoadClip(resources.Root() / (names[i] + ".wav"));
    const auto* a = dynamic_cast<const engine::SdlAudioClip*>(alone.get());
    const auto* b = dynamic_cast<const engine::SdlAudioClip*>(together[i].get());
    ASSERT_TRUE(a && b && a->chunk() && b->chunk());
    ASSERT_EQ(a->chunk()->alen, b->chunk()->alen);
    EXPECT_EQ(std::memcmp(a->chunk()->abuf, b->chunk()->abuf, a->chunk()->alen), 0);

    EXPECT_EQ(clips.Adopt(names[i], together[i]), together[i]);
    EXPECT_EQ(clips.Load(names[i]), together[i]);
    EXPECT_EQ(clips.Load(names[i] + ".wav"), together[i]);
  }
  // A second hand-over of a clip already there keeps the first.
  EXPECT_EQ(clips.Adopt(names[0], audio.LoadClip(resources.Root() / (names[0] + ".wav"))), together[0]);
  EXPECT_EQ(clips.size(), names.size());
}

}  // namespace
