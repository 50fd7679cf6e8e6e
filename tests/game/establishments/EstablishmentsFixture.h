/*
 * Gives the establishment tests a fresh world: an empty scratch folder, a loaded save, fixture
 * items, a hand-set clock and seeded randomness. The game reaches these through static state in
 * SaveMaster, TimeSystem and SOLibrary, so SetUp and TearDown reset that state around each test.
 * Derived fixtures call the base SetUp first and the base TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/general/SOLibrary.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RecordServices.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/TimeSystem.h"
#include "platform/support/ScratchFolder.h"

namespace vestrel::test {

// Notifications the records schedule and remove, in order.
class NotificationLog : public RecordServices {
public:
  void SetTargetFrameRate(int) override {}
  void SetMusicVolume(float) override {}
  void UpdateActionAvailableMarks() override {}
  // Whole seconds by integer division, with the type as its number, so tests compare plain strings
  // such as "schedule 3 after 21600 s".
  void ScheduleNotification(TimeSpan delay, EstablishmentType type) override {
    calls.push_back("schedule " + std::to_string(static_cast<int>(type)) + " after " +
                    std::to_string(delay.ticks() / TimeSpan::TICKS_PER_SECOND) + " s");
  }
  void RemoveNotification(EstablishmentType type) override {
    calls.push_back("remove " + std::to_string(static_cast<int>(type)));
  }
  void CancelAllNotifications() override {}
  std::vector<std::string> calls;
};

// A loaded save on a scratch folder, the minimal content, a clock the test sets by hand (it
// jumps; nothing ticks) and a seeded random source.
class EstablishmentsTest : public testing::Test {
protected:
  // Midnight lies 14 hours after the start: At(13, 59) is still the first day and At(14) the
  // second.
  static constexpr int START_HOUR = 10;

  void SetUp() override {
    SaveMaster::Reset();
    SaveMaster::SetDataFolder(folder.path());
    SaveMaster::LoadData();
    CardProgressData::NewCardUnlocked.Clear();
    RecordsStartUp::Install();
    // A failure here leaves only this function. A derived SetUp still carries on, though
    // GoogleTest then skips the test body.
    ASSERT_TRUE(LoadFixtureLibrary(MinimalContentRoot()));
    SaveMaster::SetRecordServices(&notifications);
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    SetNow(Start());
  }
  // Runs while the clock, the log and the folder still exist, so the statics are reset before the
  // objects they were given go away.
  void TearDown() override {
    TimeSystem::ResetStatics();
    RecordsStartUp::Uninstall();
    SOLibrary::Reset();
    CardProgressData::NewCardUnlocked.Clear();
    SaveMaster::Reset();
  }

  static DateTime Start() { return DateTime(2026, 12, 29, START_HOUR, 0, 0); }
  void SetNow(const DateTime& now) { clock.SetLastSavedDateTime(now); }
  // The clock `h` hours, `m` minutes and `s` seconds after the start.
  void At(int h, int m = 0, int s = 0) { SetNow(Start() + TimeSpan::FromParts(0, h, m, s)); }

  // An unknown name fails the test but returns gold, so callers still get a valid reference.
  static const ItemSO& Item(const std::string& name) {
    const ItemSO* item = SOLibrary::GetItemSO(name);
    if (item == nullptr) {
      ADD_FAILURE() << "no fixture item " << name;
      item = SOLibrary::gold();
    }
    return *item;
  }
  static int Owned(const std::string& name) { return SaveMaster::inventory().GetItemAmount(Item(name)); }
  static void Give(const std::string& name, int amount) { SaveMaster::inventory().AddItem(ItemData(Item(name), amount)); }
  // Skips an item that is not owned, so RemoveItem is never asked to take 0.
  static void Empty(const std::string& name) {
    if (Owned(name) > 0) SaveMaster::inventory().RemoveItem(ItemData(Item(name), Owned(name)));
  }
  // The amount of one item in a list of stacks, 0 when absent.
  static int AmountIn(const std::vector<ItemData>& stacks, const std::string& name) {
    int total = 0;
    for (const ItemData& stack : stacks) {
      if (stack.objectName() == name) total += stack.amount();
    }
    return total;
  }

  ScratchFolder folder;
  MemoryTrustedTimeStore clock;
  NotificationLog notifications;
  // The fixed seed repeats the same draws in each run. It has to be declared before the scope
  // below, which refers to it and must be destroyed first.
  RandomSource random{20261229u};
  RandomSource::ScopedShared seeded{random};
};

}  // namespace vestrel::test
