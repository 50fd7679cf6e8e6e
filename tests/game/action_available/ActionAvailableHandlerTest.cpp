#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/action_available/ActionAvailableHandler.h"
#include "game/action_available/ActionAvailableHandlerCardSale.h"
#include "game/action_available/ActionAvailableHandlerCards.h"
#include "game/action_available/ActionAvailableHandlerEstablishment.h"
#include "game/action_available/ActionAvailableHandlerInventory.h"
#include "game/action_available/ActionAvailableHandlerItemBox.h"
#include "game/action_available/ActionAvailableHandlerParent.h"
#include "game/action_available/ActionAvailableHandlerTasks.h"
#include "game/action_available/ActionAvailableMark.h"
#include "game/card_sale/CardSale.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RecordServices.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/ItemBox.h"
#include "game/support/ProfileFixture.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

// The app's side of the marks switch: re-evaluates every live mark.
class MarksServices final : public RecordServices {
public:
  void SetTargetFrameRate(int) override {}
  void SetMusicVolume(float) override {}
  void UpdateActionAvailableMarks() override { ActionAvailableHandler::UpdateAll(); }
  void ScheduleNotification(TimeSpan, EstablishmentType) override {}
  void RemoveNotification(EstablishmentType) override {}
  void CancelAllNotifications() override {}
};

class ActionAvailableHandlerTest : public test::ProfileTest {
protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    ActionAvailableHandler::ResetRegistry();
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    SaveMaster::SetRecordServices(&services);
  }
  void TearDown() override {
    SaveMaster::SetRecordServices(nullptr);
    ActionAvailableHandler::ResetRegistry();
    test::ProfileTest::TearDown();
  }

  // A handler of kind T on its own object with its mark on a child; started by the next frame.
  template <class T>
  T* Make(const char* name) {
    engine::GameObject* object = h.scene().CreateGameObject(name);
    engine::GameObject* markObject = h.scene().CreateGameObject(std::string(name) + " mark");
    markObject->SetParent(object);
    auto* handler = object->AddComponent<T>();
    handler->SetMark(markObject->AddComponent<ActionAvailableMark>());
    return handler;
  }
  static void Marks(bool on) { SaveMaster::settingsData().EnableActionAvailableMark(on); }

  MemoryTrustedTimeStore clock{DateTime(2026, 6, 2, 10, 0)};  // a Tuesday
  MarksServices services;
  test::EngineHarness h;
};

TEST_F(ActionAvailableHandlerTest, TaskMarksFollowTheirListsAParentAndTheSwitch) {
  auto* daily = Make<ActionAvailableHandlerTasks>("daily");
  daily->SetTaskGroup(TaskGroup::DailyTask);
  auto* weekly = Make<ActionAvailableHandlerTasks>("weekly");
  weekly->SetTaskGroup(TaskGroup::WeeklyTask);
  auto* parent = Make<ActionAvailableHandlerParent>("tasks button");
  parent->SetChildren({daily, weekly});
  h.Frame();
  EXPECT_EQ(ActionAvailableHandler::handlers().size(), 3u);

  // Log in today is claimable at once; nothing weekly is.
  EXPECT_TRUE(daily->markActive());
  EXPECT_FALSE(weekly->markActive());
  EXPECT_TRUE(parent->markActive());

  // The switch hides every mark at once, the parent's too, and shows them again.
  Marks(false);
  EXPECT_FALSE(daily->markActive());
  EXPECT_FALSE(parent->markActive());
  Marks(true);
  EXPECT_TRUE(daily->markActive());
  EXPECT_TRUE(parent->markActive());

  // Claiming the only claimable daily task hides its mark and, with it, the parent's.
  auto& achievements = SaveMaster::achievementsData();
  TaskData* login = nullptr;
  for (TaskData* task : achievements.GetTaskList(TaskGroup::DailyTask)) {
    if (task->taskObjectName() == "LoginTodayDaily") login = task;
  }
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(achievements.ClaimTask(*login).claimed);
  EXPECT_FALSE(daily->markActive());
  EXPECT_FALSE(parent->markActive());

  // A weekly task reaching its target shows the weekly mark through the task's progress.
  SaveMaster::statisticsData().AddGoldSpent(2000);
  EXPECT_TRUE(weekly->markActive());
  EXPECT_TRUE(parent->markActive());

  // A renewed daily list: the mark follows the new list's tasks.
  achievements.CreateDailyTasks();
  EXPECT_TRUE(daily->markActive());

  // Destroyed handlers leave the registry; a reset forgets the rest.
  engine::GameObject::Destroy(&weekly->gameObject());
  h.Frame();
  EXPECT_EQ(ActionAvailableHandler::handlers().size(), 2u);
  ActionAvailableHandler::ResetRegistry();
  EXPECT_TRUE(ActionAvailableHandler::handlers().empty());
}

TEST_F(ActionAvailableHandlerTest, TheCardSaleMarkShowsWhileTheFreeCardCanBeTaken) {
  CardSale::GetSlots();
  auto* sale = Make<ActionAvailableHandlerCardSale>("shop");
  h.Frame();
  EXPECT_TRUE(sale->markActive());
  ASSERT_TRUE(CardSale::Buy(2));
  EXPECT_FALSE(sale->markActive());
  // The next day's refresh opens the free slot again.
  clock.SetLastSavedDateTime(clock.lastSavedDateTime().AddDays(1));
  CardSale::RefreshSaleIfNextDay();
  EXPECT_TRUE(sale->markActive());
}

TEST_F(ActionAvailableHandlerTest, InventoryAndCardMarksFollowTheirEvents) {
  auto* inventory = Make<ActionAvailableHandlerInventory>("inventory");
  auto* creatures = Make<ActionAvailableHandlerCards>("creatures tab");
  creatures->SetCardType(CardType::Creature);
  h.Frame();
  const bool usableAtStart = SaveMaster::inventory().HasItemNowUsableFromInventory();
  EXPECT_EQ(inventory->markActive(), usableAtStart);
  SaveMaster::inventory().AddItem(ItemData("CommonCard", 1));
  EXPECT_TRUE(inventory->markActive());

  EXPECT_EQ(creatures->markActive(), player().HasNewlyUnlockedCard(CardType::Creature));
  CardProgressData& lich = Progress("Lich");
  ASSERT_EQ(lich.level(), 0);
  lich.AddCopiesOwned(1);  // unlocks it, newly
  EXPECT_TRUE(creatures->markActive());
}

TEST_F(ActionAvailableHandlerTest, AnItemBoxMarkFollowsTheStackItsTileShowsAndTheSwitch) {
  auto makeBox = [this](const char* name) {
    auto* box = h.scene().CreateGameObject(name)->AddComponent<ItemBox>();
    box->Setup({});
    return box;
  };
  ItemBox* reward = makeBox("reward tile");
  ItemBox* other = makeBox("other tile");
  reward->SetItem(ItemData(*SOLibrary::gold(), 50));
  auto* mark = Make<ActionAvailableHandlerItemBox>("reward mark");
  mark->SetItemBox(reward);
  h.Frame();
  EXPECT_FALSE(mark->markActive()) << "gold is not used from the inventory";

  reward->SetItem(ItemData("CommonCard", 1));
  EXPECT_TRUE(mark->markActive()) << "a card item opens from the inventory";
  Marks(false);
  EXPECT_FALSE(mark->markActive());
  Marks(true);
  EXPECT_TRUE(mark->markActive());
  reward->SetItem(ItemData());
  EXPECT_FALSE(mark->markActive()) << "an emptied tile has nothing to use";

  // Moved to another tile: the old one no longer drives it.
  other->SetItem(ItemData("CommonCard", 2));
  mark->SetItemBox(other);
  EXPECT_TRUE(mark->markActive());
  reward->SetItem(ItemData(*SOLibrary::gold(), 5));
  EXPECT_TRUE(mark->markActive());
  other->SetItem(ItemData(*SOLibrary::jade(), 5));
  EXPECT_FALSE(mark->markActive());

  // A destroyed handler leaves the tile's event.
  engine::GameObject::Destroy(&mark->gameObject());
  h.Frame();
  other->SetItem(ItemData("CommonCard", 1));
  EXPECT_TRUE(ActionAvailableHandler::handlers().empty());
}

TEST_F(ActionAvailableHandlerTest, EstablishmentMarksFollowTheClockAndTheCampaign) {
  auto* maze = Make<ActionAvailableHandlerEstablishment>("maze entrance");
  maze->SetEstablishmentType(EstablishmentType::Mictlan);
  auto* temple = Make<ActionAvailableHandlerEstablishment>("temple");
  temple->SetEstablishmentType(EstablishmentType::Temple);
  h.Frame();
  // The entrance is ready, but the campaign has not opened the maze yet.
  ASSERT_TRUE(SaveMaster::establishmentData().IsMictlanEntranceReady());
  EXPECT_FALSE(maze->markActive());
  const int requirement = SOLibrary::globalSettings()->GetCampaignLevelRequirement(EstablishmentType::Mictlan);
  SaveMaster::statisticsData().SetCampaignLevelsCleared(requirement);
  EXPECT_FALSE(maze->markActive());  // re-evaluated on the clock's tick
  TimeSystem::TimeUpdated.Invoke();
  EXPECT_TRUE(maze->markActive());
  EXPECT_FALSE(temple->markActive());  // never
}

}  // namespace
}  // namespace vestrel
