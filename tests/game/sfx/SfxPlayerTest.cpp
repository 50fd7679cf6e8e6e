/*
 * Checks the sound effect player through the calls that the test audio records. Playing by sound
 * type refreshes volume and pitch before the clip is looked up and played; playing a clip directly
 * skips that refresh. Repeats of one clip within a frame are dropped, so the tests step a frame or
 * play another sound in between when they want it heard again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioCall.h"
#include "engine/core/GameObject.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/support/ShellFixture.h"

namespace vestrel::test {
namespace {

class SfxPlayerTest : public ShellFixture {
protected:
  void SetUp() override {
    sfx = h.scene().CreateGameObject("Sfx")->AddComponent<SfxPlayer>();
    sfx->Setup(&audio, &clips);
    h.Frame();
  }
  SfxPlayer* sfx = nullptr;
};

TEST_F(SfxPlayerTest, EverySoundTypeHasItsOwnClip) {
  // Sound types run from 1 to SOUND_TYPE_COUNT inclusive without gaps; None lies outside that
  // range and has no clip.
  for (int i = 1; i <= SOUND_TYPE_COUNT; ++i) {
    auto type = static_cast<SoundType>(i);
    ASSERT_NE(sfx->ClipOf(type), nullptr) << SoundTypeName(type);
    EXPECT_EQ(sfx->ClipOf(type)->name(), SoundTypeName(type));
  }
  EXPECT_EQ(sfx->ClipOf(SoundType::None), nullptr);
  EXPECT_EQ(SfxPlayer::instance(), sfx);
}

TEST_F(SfxPlayerTest, TheSameClipInOneFrameIsHeardOnceAnotherInBetweenLetsItPlayAgain) {
  sfx->PlaySound(SoundType::Click);
  sfx->PlaySound(SoundType::Click);
  EXPECT_EQ(audio.OneShots(), (std::vector<std::string>{"Click"}));
  sfx->PlaySound(SoundType::Select);
  // Only the clip played last is remembered, not every clip of the frame, so Select in between
  // lets Click through again.
  sfx->PlaySound(SoundType::Click);
  EXPECT_EQ(audio.OneShots(), (std::vector<std::string>{"Click", "Select", "Click"}));
  h.Frame();  // a new frame: the clip may sound again
  sfx->PlaySound(SoundType::Click);
  EXPECT_EQ(audio.OneShots().size(), 4u);
}

TEST_F(SfxPlayerTest, VolumeAndPitchAreRefreshedBySoundTypeOnly) {
  // Repeated because a single refresh would say little about the bounds; the lower one is
  // included, the upper one is not.
  for (int i = 0; i < 50; ++i) {
    sfx->PlaySound(SoundType::None);  // refreshes, plays nothing
    EXPECT_GE(sfx->pitch(), SfxPlayer::MIN_PITCH);
    EXPECT_LT(sfx->pitch(), SfxPlayer::MAX_PITCH);
  }
  EXPECT_TRUE(audio.OneShots().empty());

  SfxPlayer::SetSoundVolume(0.25f);
  sfx->PlaySound(sfx->ClipOf(SoundType::Collect));  // the clip way keeps the old volume
  sfx->PlaySound(SoundType::Drink);
  // Stops the test before the indexing below if a call is missing. The fifty None calls above left
  // no entry.
  ASSERT_EQ(audio.calls().size(), 2u);
  EXPECT_FLOAT_EQ(audio.calls()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(audio.calls()[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(audio.calls()[1].pitch, sfx->pitch());

  // The control is given a sound type and no player, yet its sound has to reach the same audio.
  auto* control = h.scene().CreateGameObject("Button")->AddComponent<SoundPlayer>();
  control->SetSoundType(SoundType::Victory);
  control->PlaySound();
  EXPECT_EQ(audio.OneShots().back(), "Victory");
}

}  // namespace
}  // namespace vestrel::test
