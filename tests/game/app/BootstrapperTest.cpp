/*
 * Runs Bootstrapper::Execute on a test engine and checks the state it leaves in the game's
 * statics: the persistent groups, CombatSettings, the save, the language and the notifications.
 * One fixture loads a small library first and passes Hooks, so single steps can be recorded or
 * replaced. The other loads nothing, points SaveMaster at a folder of its own and lets Execute
 * take its default steps. Because results are read from statics, saves, clocks and services have
 * to be in place before Execute is called. A last test needs no engine and parses notification
 * assets straight from JSON.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/support/LibraryFixture.h"
#include "game/app/Bootstrapper.h"
#include "game/general/CardBacksideSO.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/scenes/ShellScenes.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"
#include "game/saving/data/SettingsData.h"
#include "game/sfx/MusicPlayer.h"
#include "game/support/ShellFixture.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "game/ui/general/NotificationManager.h"
#include "game/ui/general/NotificationSettingsSO.h"
#include <nlohmann/json.hpp>
#include "platform/notifications/DesktopNotificationService.h"

namespace vestrel::test {
namespace {

// Works on an already loaded library, so the tests here can leave out the load hook and still find
// heroes, cards and settings. ASSERT_TRUE in SetUp is fatal: if the library fails to load, the
// test body does not run.
class BootstrapperTest : public ShellFixture {
protected:
  void SetUp() override { ASSERT_TRUE(test::LoadFixtureLibrary(MinimalContentRoot())); }
  void TearDown() override { SOLibrary::Reset(); }

  // Hooks that write down when they run.
  Bootstrapper::Hooks RecordingHooks(std::vector<std::string>& order, bool initialized) {
    // The hooks keep a reference to order and some of them the fixture itself, so both must
    // outlive the returned object. Only initialized is copied.
    Bootstrapper::Hooks hooks;
    // The name pushed depends on whether the persistent group exists at that moment. "load" proves
    // that data is loaded before the group is made, which can only hold on the first Execute of an
    // engine.
    hooks.loadData = [&order, this] {
      order.push_back(Bootstrapper::FindGroup(h.engine, Bootstrapper::PERSISTENT_OBJECTS) ? "load-late" : "load");
    };
    hooks.initLocalisation = [&order, this] {
      // Both groups must stand before localisation starts. If either is missing the hook writes
      // "localisation-early", and the order comparison then fails with a word that tells why.
      bool groups = Bootstrapper::FindGroup(h.engine, Bootstrapper::PERSISTENT_OBJECTS) &&
                    Bootstrapper::FindGroup(h.engine, Bootstrapper::LOBBY_AND_NETWORK_MANAGER);
      order.push_back(groups ? "localisation" : "localisation-early");
    };
    hooks.timeSensitiveDataInitialized = [initialized] { return initialized; };
    hooks.addCocoaGardenTimeListener = [&order] { order.push_back("cocoa"); };
    // No deck is offered, so Execute goes on to its fallback. The pushed word still shows when the
    // question was asked.
    hooks.validDeckOne = [&order]() -> std::optional<Bootstrapper::PlayerDeck> {
      order.push_back("deck");
      return std::nullopt;
    };
    return hooks;
  }
};

TEST_F(BootstrapperTest, RunsItsStepsInOrderAndKeepsBothGroupsForTheWholeRun) {
  std::vector<std::string> order;
  // With no groups yet and the flag unset, the four steps run in full, and the clock listener is
  // added between localisation and the deck.
  Bootstrapper::Execute(h.engine, services, RecordingHooks(order, /*initialized=*/false));
  EXPECT_EQ(order, (std::vector<std::string>{"load", "localisation", "cocoa", "deck"}));

  // An initialised save adds no clock listener.
  order.clear();
  Bootstrapper::Execute(h.engine, services, RecordingHooks(order, /*initialized=*/true));
  // "load-late" is right here: the groups of the first Execute are still in the engine when the
  // second one loads its data. "cocoa" is gone because the hook now reports an initialised save.
  EXPECT_EQ(order, (std::vector<std::string>{"load-late", "localisation", "deck"}));

  // The addresses are kept so that the checks after the scene loads compare identity. A group
  // destroyed and made again under the same name would otherwise go unnoticed.
  engine::GameObject* persistent = Bootstrapper::FindGroup(h.engine, Bootstrapper::PERSISTENT_OBJECTS);
  ASSERT_NE(persistent, nullptr);
  MusicPlayer* music = MusicPlayer::instance();
  ASSERT_NE(music, nullptr);
  RegisterShellScenes(h.scenes(), services);
  // Login comes first and last, so the round also covers entering a scene a second time.
  for (const char* scene : {"Login", "Home", "Battlefield", "Login"}) ASSERT_TRUE(h.LoadSceneNow(scene));
  // Made once, never destroyed or made again by scene loads.
  EXPECT_EQ(Bootstrapper::FindGroup(h.engine, Bootstrapper::PERSISTENT_OBJECTS), persistent);
  EXPECT_EQ(MusicPlayer::instance(), music);
  int groups = 0;
  // Counts the roots by name, since FindGroup hands back one object and could not reveal a
  // duplicate. Two Execute calls and four scene loads must still leave one of each group, so 2.
  for (const auto& root : h.scenes().persistentScene().roots()) {
    if (root->name() == Bootstrapper::PERSISTENT_OBJECTS || root->name() == Bootstrapper::LOBBY_AND_NETWORK_MANAGER) {
      ++groups;
    }
  }
  EXPECT_EQ(groups, 2);
}

TEST_F(BootstrapperTest, TheDefaultBattleUsesTheStartingDeckWhenDeckOneIsNotValid) {
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  ASSERT_NE(global, nullptr);
  Bootstrapper::Hooks hooks;
  // Gives each card level 3 and effect 1. Finding those numbers in the player's cards below proves
  // that the deck was built through this hook and not from default values.
  hooks.cardProgress = [](const CardSO& card) { return CardData(card.objectName(), 3, 1); };
  Bootstrapper::Execute(h.engine, services, hooks);

  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Campaign);
  EXPECT_EQ(CombatSettings::backgroundType(), BackgroundType::Jungle);
  EXPECT_EQ(CombatSettings::playerHero(), global->startingHero());
  // The starting hero counts as level 1 when its life points are worked out.
  EXPECT_EQ(CombatSettings::maxPlayerHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(1));
  std::vector<const CardSO*> starting = global->GetStartingDeck();
  ASSERT_NE(CombatSettings::playerCards(), nullptr);
  // Fatal on purpose, because the loop below indexes both lists with the same i and needs them
  // equally long.
  ASSERT_EQ(CombatSettings::playerCards()->size(), starting.size());
  for (std::size_t i = 0; i < starting.size(); ++i) {
    EXPECT_EQ((*CombatSettings::playerCards())[i].objectName(), starting[i]->objectName()) << i;
    EXPECT_EQ((*CombatSettings::playerCards())[i].level(), 3);
    EXPECT_EQ((*CombatSettings::playerCards())[i].effectMaterialIndex(), 1);
  }
  const EnemyConfigSO* enemy = global->defaultEnemyConfig();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(CombatSettings::enemyHero(), enemy->hero());
  ASSERT_NE(CombatSettings::enemyCards(), nullptr);
  EXPECT_EQ(CombatSettings::enemyCards()->size(), enemy->cards().size());
  // The enemy's cards may have different levels, so only the upper limit of 10 is checked.
  for (const CardData& card : *CombatSettings::enemyCards()) EXPECT_LE(card.level(), 10);
}

TEST_F(BootstrapperTest, TheDefaultBattleUsesAValidDeckOneWithBothCardBacksAtZero) {
  const HeroSO* hero = SOLibrary::GetHeroSO("Xolotl");
  ASSERT_NE(hero, nullptr);
  Bootstrapper::Hooks hooks;
  hooks.validDeckOne = [hero]() -> std::optional<Bootstrapper::PlayerDeck> {
    // The 7 is the hero's level: the life points expected below are those of level 7. The two
    // cards differ from each other so that a swapped or lost card shows.
    return Bootstrapper::PlayerDeck{hero, 7, {CardData("JaguarWarrior", 2, -1), CardData("IceShard", 1, -1)}};
  };
  Bootstrapper::Execute(h.engine, services, hooks);
  EXPECT_EQ(CombatSettings::playerHero(), hero);
  EXPECT_EQ(CombatSettings::maxPlayerHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(7));
  ASSERT_EQ(CombatSettings::playerCards()->size(), 2u);
  EXPECT_EQ((*CombatSettings::playerCards())[0].objectName(), "JaguarWarrior");
  const VestrelCardSettingsSO* cardSettings = SOLibrary::vestrelCardSettings();
  ASSERT_NE(cardSettings, nullptr);
  // Checked before both sprite comparisons, which read through this pointer.
  ASSERT_NE(cardSettings->GetCardBackside(0), nullptr);
  EXPECT_EQ(CombatSettings::playerBacksideSprite(), cardSettings->GetCardBackside(0)->sprite());
  EXPECT_EQ(CombatSettings::enemyBacksideSprite(), cardSettings->GetCardBackside(0)->sprite());
}

// The game's own steps on a save folder of the test's own: nothing loaded before Execute.
class BootstrapperSavedGameTest : public ShellFixture {
protected:
  void SetUp() override {
    // Clears what an earlier run with the same process id may have left, so that Execute meets an
    // empty folder and has to start a new save.
    std::filesystem::remove_all(folder);
    SaveMaster::SetDataFolder(folder);
    TimeSystem::SetTrustedTimeStore(&clock);
  }
  void TearDown() override {
    // The library goes first and the folder after it, so the files written by a test do not stay
    // on the disk.
    SOLibrary::Reset();
    std::filesystem::remove_all(folder);
  }

  // The process id keeps test processes that run side by side out of each other's saves.
  std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("vestrel-boot-" + std::to_string(::getpid()));
  // TimeSystem holds a pointer to this clock, so a test moves the game's time by setting the
  // stored date.
  MemoryTrustedTimeStore clock{DateTime(2026, 3, 14, 9, 30, 0)};
};

TEST_F(BootstrapperSavedGameTest, ANewSaveGetsTheLibraryLocalisationTheStartingDeckAndTheCocoaClockOnTheFirstTick) {
  // No hooks are passed, so the game's own load, localisation and deck steps run.
  Bootstrapper::Execute(h.engine, services);

  ASSERT_TRUE(SaveMaster::isInitialized());
  ASSERT_TRUE(SOLibrary::isInitialized());
  PlayerData& player = SaveMaster::playerData();
  // The library's start-up ran on the loaded save: a new player has the starting deck as deck 1.
  EXPECT_FALSE(player.firstBoot());
  const DeckData& deck = player.GetDeckData(1);
  ASSERT_TRUE(deck.isValid());
  EXPECT_EQ(CombatSettings::playerHero(), deck.GetActiveHero());
  ASSERT_NE(CombatSettings::playerCards(), nullptr);
  EXPECT_EQ(CombatSettings::playerCards()->size(), deck.GetCards().size());
  // Unlike the fallback without a save, the level here comes from the loaded player.
  EXPECT_EQ(CombatSettings::maxPlayerHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(player.heroLevel()));

  // Localisation reads and writes the saved language.
  EXPECT_TRUE(LocalisationSystem::isInit());
  LocalisationSystem::ChangeLanguage(2);
  EXPECT_EQ(SaveMaster::settingsData().selectedLanguage(), 2);

  // The cocoa garden waits for the clock's first tick, then starts once.
  EXPECT_TRUE(Bootstrapper::cocoaGardenTimeListenerAdded());
  EXPECT_FALSE(player.timeSensitiveDataInitialized());
  // A default DateTime means that no collection time has been set: booting alone must not start
  // the garden.
  EXPECT_EQ(SaveMaster::establishmentData().lastCocoaGardenCollectionTime(), DateTime());
  // Stands in for the clock's tick. The listener stamps the garden with the trusted time, sets the
  // flag and is then no longer registered.
  TimeSystem::TimeUpdated.Invoke();
  EXPECT_TRUE(player.timeSensitiveDataInitialized());
  EXPECT_EQ(SaveMaster::establishmentData().lastCocoaGardenCollectionTime(), clock.lastSavedDateTime());
  EXPECT_EQ(SaveMaster::establishmentData().cocoaGardenHoursLootCalculated(), 0);
  EXPECT_FALSE(Bootstrapper::cocoaGardenTimeListenerAdded());
  // A full day later a second tick must change nothing: the collection time stays at 14 March 9:30
  // and does not move to 15 March. A listener still attached would restart the garden and lose the
  // player's waiting time.
  clock.SetLastSavedDateTime(DateTime(2026, 3, 15, 9, 30, 0));
  TimeSystem::TimeUpdated.Invoke();  // later ticks leave it alone
  EXPECT_EQ(SaveMaster::establishmentData().lastCocoaGardenCollectionTime(), DateTime(2026, 3, 14, 9, 30, 0));
}

TEST_F(BootstrapperSavedGameTest, AnInitialisedSaveAddsNoClockListenerAndAReplacedSaveGetsItsProgressAgain) {
  // A save whose flag is already set: written by one run, started by the next.
  SaveMaster::LoadData();
  SaveMaster::playerData().SetTimeSensitiveDataInitialized();
  // The flag has to reach the disk, since Execute loads the save again from the folder.
  ASSERT_TRUE(SaveMaster::SaveData());
  Bootstrapper::Execute(h.engine, services);
  EXPECT_FALSE(Bootstrapper::cocoaGardenTimeListenerAdded());

  const CardSO* card = SOLibrary::GetAllPlayableCardSOs().front();
  // Confirms that the card has progress before the save is swapped, so the same check afterwards
  // speaks about the rebuild.
  ASSERT_NE(SaveMaster::playerData().GetCardProgressData(card->objectName()), nullptr);
  // A cloud copy (here a fresh one) replaces the save: its progress is rebuilt over the content.
  SaveMaster::SetCloudSaveObject(std::make_unique<SaveObject>());
  SaveMaster::OverwriteLocalDataWithCloudData();
  EXPECT_NE(SaveMaster::playerData().GetCardProgressData(card->objectName()), nullptr);
  // Replacing the save must not bring the clock listener back either.
  EXPECT_FALSE(Bootstrapper::cocoaGardenTimeListenerAdded());
}

// The desktop's notifications through the game's start-up: one channel per notification asset
// in the player's language, and a due notification shown by the delivery poll.
TEST_F(BootstrapperSavedGameTest, TheNotificationManagerSchedulesAndTheDeliveryPollShowsWhatIsDue) {
  // Time in seconds, captured by reference below, so the test decides when a notification falls
  // due.
  std::int64_t now = 1'800'000'000;
  std::vector<platform::LocalNotification> shown;
  platform::DesktopNotificationService desktop(
      {}, [&now] { return now; }, [&shown](const platform::LocalNotification& n) { shown.push_back(n); });
  // Service and poll are handed over before Execute, which creates the manager that uses them.
  services.notifications = &desktop;
  services.notificationDeliveryPoll = [&desktop] { desktop.DeliverDue(); };
  NotificationManager::ResetStatics();
  Bootstrapper::Execute(h.engine, services);
  ASSERT_NE(NotificationManager::instance(), nullptr);
  // The channels are read only after a frame has run.
  h.Frame();
  ASSERT_EQ(desktop.channels().size(), 4u);
  EXPECT_EQ(desktop.channels()[0].id, "arena");  // assets in file-name order
  EXPECT_EQ(desktop.channels()[2].name, "Forest");

  // 150 seconds are 2 minutes and 30 seconds. Only the whole minutes count, so the notification is
  // due after 2 * 60 = 120 seconds.
  NotificationManager::ScheduleNotification(TimeSpan::FromSeconds(150), EstablishmentType::Mine);
  // Frames pass but now stands still, which shows that delivery follows the service's clock and
  // not the number of frames.
  h.Frames(70);
  EXPECT_TRUE(shown.empty());
  now += 120;  // the whole minutes of the delay
  h.Frames(70);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "The mine is done");
  EXPECT_EQ(desktop.CheckScheduledNotificationStatus(shown[0].id), platform::NotificationStatus::Delivered);
  // The manager's statics outlast this test while desktop is a local, so they are cleared before
  // it goes.
  NotificationManager::ResetStatics();
}

TEST(NotificationAssets, MalformedAssetsAreLeftOut) {
  // A complete asset that parses. Each broken case below starts from it, so a refusal can only
  // come from the one field changed.
  const nlohmann::json good = {{"_establishmentType", 2},
                               {"_channelId", "forest"},
                               {"_channelName", {{"key", "a"}}},
                               {"_channelDescription", {{"key", "b"}}},
                               {"_notificationTitle", {{"key", "c"}}},
                               {"_notificationText", {{"key", "d"}}},
                               {"_notificationId", 7}};
  const auto settings = NotificationSettingsSO::FromJson(good, "Forest");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->establishmentType(), EstablishmentType::Forest);
  EXPECT_EQ(settings->notificationId(), 7);
  // One bad value per row: a type number out of range, text where a number belongs, an empty
  // channel id, a bare string in place of an object with a key, and null.
  const struct {
    const char* field;
    nlohmann::json value;
  } broken[] = {{"_establishmentType", 99},   {"_establishmentType", "Mine"}, {"_channelId", ""},
                {"_notificationId", "seven"}, {"_notificationTitle", "c"},    {"_channelName", nullptr}};
  for (const auto& b : broken) {
    // A fresh copy each time, so that the damage of one row does not carry over into the next.
    nlohmann::json json = good;
    json[b.field] = b.value;
    EXPECT_FALSE(NotificationSettingsSO::FromJson(json, "Forest")) << b.field;
  }
  // The root itself has the wrong shape here, so there are no fields to look up.
  EXPECT_FALSE(NotificationSettingsSO::FromJson(nlohmann::json::array(), "Forest"));
}

}  // namespace
}  // namespace vestrel::test
