/*
 * Checks the settings screen in two ways: its static text helpers are called directly on tables of
 * inputs, while quitting and music run on a real component in a stepped engine. Make builds that
 * component with a quit service that only counts, so a test can see when the app would have ended
 * and carry on. The save hub is static, so each test points it at its own folder and at an
 * in-memory cloud whose answers can be held back, then resets it.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "platform/storage/LocalSaveStore.h"
#include "game/settings/SettingsDisplay.h"
#include "platform/cloud/MemoryCloudKeyValueStore.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

TEST(SettingsMail, TextIsFormEncodedWithSpacesAsPercentTwenty) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // Escaping works on UTF-8 bytes, not characters: "é" is the two bytes C3 A9 and becomes
  // "%C3%A9". Letters, digits and the marks - _ . * pass unchanged.
  const Case cases[] = {
      {"I found a bug!", "I%20found%20a%20bug%21"},
      {"[please provide a detailed description of the problem]",
       "%5Bplease%20provide%20a%20detailed%20description%20of%20the%20problem%5D"},
      // A plus typed by the player stays a plus; it is not the form's space.
      {"1+1 = 2", "1%2B1%20%3D%202"},
      {"a&b?c=d#e", "a%26b%3Fc%3Dd%23e"},
      {"line\nbreak", "line%0Abreak"},
      {"déjà vu", "d%C3%A9j%C3%A0%20vu"},
      {"safe-_.*AZaz09", "safe-_.*AZaz09"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SettingsDisplay::MyEscapeURL(c.text), c.escaped);
  }
  // Only the subject and body are escaped; the address goes into the link as it is, with its @
  // intact.
  EXPECT_EQ(SettingsDisplay::ReportABugMailLink("support@vestrel.example"),
            "mailto:support@vestrel.example?subject=I%20found%20a%20bug%21&body="
            "%5Bplease%20provide%20a%20detailed%20description%20of%20the%20problem%5D");
}

TEST(SettingsAccount, IdShowsOnTwoLinesAndShortOrSameNamesAreNotSent) {
  EXPECT_EQ(SettingsDisplay::IdInTwoLines("ABCDEFGHIJ"), "ABCDE\nFGHIJ");
  // The break falls at half the length, rounded down: 10 characters split 5 and 5, while 3 split 1
  // and 2. An empty id gets no line break.
  EXPECT_EQ(SettingsDisplay::IdInTwoLines("ABC"), "A\nBC");
  EXPECT_EQ(SettingsDisplay::IdInTwoLines(""), "");
  struct Case {
    const char* name;
    bool accepted;
  };
  // At least three units are needed, counted as UTF-16 and not as bytes: "日本" is 6 bytes but 2
  // units and fails, while the snake's 2 units plus "a" make 3 and pass. The snake's literal is
  // split before "a" because "a" is a hex digit and would otherwise join the \x8D escape.
  const Case cases[] = {{"", false},   {"Al", false}, {"Ana", true}, {"Current", false},
                        {"日本", false}, {"日本語", true}, {"\xF0\x9F\x90\x8D" "a", true}};  // a snake counts two
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SettingsDisplay::IsNameChangeAccepted(c.name, "Current"), c.accepted);
  }
}

// The screen on the stepped clock, with the save in a scratch folder and an in-memory cloud.
class SettingsDisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    folder = std::filesystem::temp_directory_path() /
             ("vestrel-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left; the folder name is the same on every run of a
    // test. The folder has to be set before LoadData so that loading starts from this empty place.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SaveMaster::SetDataFolder(folder);
    SaveMaster::LoadData();
    SaveMaster::SetCloudStore(&cloud);
    SaveMaster::SetSignedInCheck([] { return true; });
    harness.engine.AddSystem(cloud);
  }
  void TearDown() override {
    // The hub is reset here, while the cloud it points to still exists; the fixture's members are
    // destroyed only after TearDown.
    SaveMaster::Reset();
    std::filesystem::remove_all(folder);
  }
  SettingsDisplay* Make(SettingsDisplay::View view = {}) {
    engine::GameObject* object = harness.scene().CreateUIObject("Settings", nullptr);
    object->SetActive(false);
    auto* settings = object->AddComponent<SettingsDisplay>();
    SettingsDisplay::Services services;
    services.quitApplication = [this] { ++quits; };
    services.isOnline = [] { return true; };
    settings->Setup(std::move(view), std::move(services));
    // The base class's Setup is named explicitly because the Setup of SettingsDisplay hides it;
    // both have to run before the object is activated.
    settings->CanvasDisplay::Setup(object, nullptr);
    object->SetActive(true);
    harness.Frame();
    return settings;
  }

  std::filesystem::path folder;
  EngineHarness harness;
  platform::MemoryCloudKeyValueStore cloud;
  int quits = 0;
};

TEST_F(SettingsDisplayTest, QuittingWaitsForTheCloudOnlyABoundedTimeAndWritesTheLocalSaveFirst) {
  SettingsDisplay* settings = Make();
  // 0.25 is exact in binary, so the text searched for in the saved file does not depend on
  // rounding.
  SaveMaster::settingsData().SetSoundVolume(0.25f);
  cloud.SetHoldCalls(true);  // the cloud never answers
  settings->QuitGame();
  harness.Frame();
  // Checked after a single frame with the cloud still held, so the local save cannot have waited
  // for a cloud answer.
  EXPECT_TRUE(SaveMaster::localSaveStore().Load(std::string(SaveMaster::LOCAL_SAVE_KEY)).has_value());
  EXPECT_NE(SaveMaster::localSaveStore().Load(std::string(SaveMaster::LOCAL_SAVE_KEY))->find("\"_soundVolume\":0.25"),
            std::string::npos);
  // Still waiting just before the bound, gone just after it.
  harness.Frames(static_cast<int>((SettingsDisplay::QUIT_CLOUD_SAVE_WAIT - 0.5) / 0.1), 0.1);
  EXPECT_EQ(quits, 0);
  // The frames before this stop about 0.5 s short of the bound; ten more of 0.1 s add 1 s and so
  // cross it.
  harness.Frames(10, 0.1);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(cloud.stored().empty());
  // The late answer still lands (and the save hub is free again for the next test).
  cloud.SetHoldCalls(false);
  harness.Frames(3);
  EXPECT_EQ(cloud.stored().count(std::string(SaveMaster::CLOUD_SAVE_KEY)), 1u);
}

TEST_F(SettingsDisplayTest, QuittingWhileSignedInWritesTheCloudCopyBeforeTheAppEnds) {
  SettingsDisplay* settings = Make();
  settings->QuitGame();
  settings->QuitGame();  // a second tap does not quit twice
  EXPECT_TRUE(harness.RunUntil([&] { return quits > 0; }, 2.0));
  EXPECT_EQ(quits, 1);
  // RunUntil stops as soon as the quit is counted, so finding the cloud copy here shows that it
  // was written first.
  EXPECT_EQ(cloud.stored().count(std::string(SaveMaster::CLOUD_SAVE_KEY)), 1u);
  // Extra frames give a second quit, if the second tap had queued one, time to show up in the
  // count.
  harness.Frames(5);
  EXPECT_EQ(quits, 1);
}

TEST_F(SettingsDisplayTest, AMusicSliderAtZeroSwitchesMusicOffAndSwitchingOnBringsTheVolumeBack) {
  engine::GameObject* sliderObject = harness.scene().CreateUIObject("Music Slider", nullptr);
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  slider->SetRange(0.0f, 1.0f);
  SettingsDisplay::View view;
  view.musicSlider = slider;
  view.musicOnButton = harness.scene().CreateUIObject("On", nullptr);
  view.musicOffButton = harness.scene().CreateUIObject("Off", nullptr);
  // The view is passed as a copy, so the test can go on reading its button pointers afterwards.
  SettingsDisplay* settings = Make(view);
  settings->SetMusicVolume(0.6f);
  EXPECT_FLOAT_EQ(SaveMaster::settingsData().musicVolume(), 0.6f);
  // Zero switches music off without overwriting the stored 0.6, which is why EnableMusic(true) can
  // put the slider back there.
  settings->SetMusicVolume(0.0f);
  EXPECT_FALSE(SaveMaster::settingsData().enableMusic());
  EXPECT_FALSE(view.musicOnButton->activeSelf());
  EXPECT_TRUE(view.musicOffButton->activeSelf());
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  settings->EnableMusic(true);
  EXPECT_TRUE(view.musicOnButton->activeSelf());
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  // Barely above the threshold still counts as on.
  settings->SetMusicVolume(0.02f);
  EXPECT_TRUE(SaveMaster::settingsData().enableMusic());
  settings->SetMusicVolume(0.01f);
  EXPECT_FALSE(SaveMaster::settingsData().enableMusic());
  // The switch-off at 0.01 leaves the last audible volume, 0.02, in the save.
  EXPECT_FLOAT_EQ(SaveMaster::settingsData().musicVolume(), 0.02f);
}

}  // namespace
}  // namespace vestrel::test
