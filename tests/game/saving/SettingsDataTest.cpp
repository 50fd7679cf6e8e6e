/*
 * Checks that SettingsData stores its settings and passes some changes on to the RecordServices
 * registered with SaveMaster. A recording implementation turns each service call into a short
 * string, so one vector shows which calls were made and in what order. Other tests cover setters
 * with no services registered, the JSON round trip and values outside their range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/FieldList.h"
#include "game/saving/data/SettingsData.h"
#include "game/saving/data/RecordServices.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {
namespace {

class RecordingSideEffects : public RecordServices {
public:
  void SetTargetFrameRate(int framesPerSecond) override { calls.push_back("fps " + std::to_string(framesPerSecond)); }
  void CancelAllNotifications() override { calls.push_back("cancel"); }
  void UpdateActionAvailableMarks() override { calls.push_back("marks"); }
  void ScheduleNotification(TimeSpan, EstablishmentType) override { calls.push_back("schedule"); }
  void RemoveNotification(EstablishmentType) override { calls.push_back("remove"); }
  // std::to_string prints six decimals, so 0.5 becomes "0.500000" and its first four characters
  // "0.50".
  void SetMusicVolume(float volume) override { calls.push_back("music " + std::to_string(volume).substr(0, 4)); }
  std::vector<std::string> calls;
};

class SettingsDataTest : public testing::Test {
protected:
  // The hub receives the address of a fixture member. TearDown has to reset the hub before that
  // member is destroyed, or the pointer would dangle.
  void SetUp() override { SaveMaster::SetRecordServices(&effects); }
  void TearDown() override { SaveMaster::Reset(); }
  RecordingSideEffects effects;
  SettingsData settings;
};

TEST_F(SettingsDataTest, SettersApplyTheirChangeAtOnce) {
  settings.Enable60FPS(false);
  settings.Enable60FPS(true);
  settings.EnableNotifications(true);
  settings.EnableNotifications(false);
  settings.EnableActionAvailableMark(false);
  settings.SetMusicVolume(0.5f);
  settings.EnableMusic(false);
  settings.EnableMusic(true);
  settings.SetSoundVolume(0.3f);
  settings.EnableSound(false);
  settings.SetCombatSpeed(1.5f);
  // Enabling notifications, both sound setters and the combat speed add no entry. Switching music
  // off sends 0.00, and switching it on sends the stored 0.50 again.
  EXPECT_EQ(effects.calls, (std::vector<std::string>{"fps -1", "fps 60", "cancel", "marks", "music 0.50", "music 0.00",
                                                     "music 0.50"}));
  EXPECT_FALSE(settings.enableNotifications());
  // GetSoundVolume gives the volume in effect, 0 while sound is off. The stored 0.3 read next is
  // not touched by the switch.
  EXPECT_FLOAT_EQ(settings.GetSoundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(settings.soundVolume(), 0.3f);
  EXPECT_FLOAT_EQ(settings.GetMusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(settings.combatSpeed(), 1.5f);
}

TEST_F(SettingsDataTest, WithoutSideEffectsTheSettersOnlyStore) {
  // Takes away the services that SetUp registered, so the setters run with none.
  SaveMaster::Reset();
  settings.Enable60FPS(false);
  settings.EnableNotifications(false);
  EXPECT_FALSE(settings.enable60FPS());
  EXPECT_TRUE(effects.calls.empty());
}

TEST_F(SettingsDataTest, RoundTripAndDamagedValues) {
  // The exact text fixes the key names, their order and the start values all at once.
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(settings).dump(),
            R"({"_enable60FPS":true,"_enableNotifications":true,"_enableActionAvailableMark":true,)"
            R"("_enableHighlightPlayableActions":true,"_musicVolume":1.0,"_soundVolume":1.0,"_enableMusic":true,)"
            R"("_enableSound":true,"_selectedLanguage":0,"_combatSpeed":1.0,"_mictlanCamDistance":5.0})");
  settings.SetSelectedLanguage(3);
  settings.SetMictlanCamDistance(8.0f);
  const auto used = FieldList::Write<nlohmann::ordered_json>(settings);
  SettingsData back;
  FieldList::Load(used, back, "SettingsData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), used);

  // A hand-edited save: volumes outside 0 to 1 and a battle speed of 0, which would stop every battle.
  SettingsData damaged;
  // Loading clamps instead of rejecting: 7 comes down to 1, -1 goes up to 0, and a speed of 0 is
  // raised to the lower limit of 0.1.
  FieldList::Load(nlohmann::json::parse(R"({"_musicVolume":7,"_soundVolume":-1,"_combatSpeed":0})"), damaged,
                  "SettingsData");
  EXPECT_FLOAT_EQ(damaged.musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(damaged.soundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(damaged.combatSpeed(), 0.1f);
}

}  // namespace
}  // namespace vestrel
