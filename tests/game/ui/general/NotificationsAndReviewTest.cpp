/*
 * Drives NotificationManager and AutoReviewPopup as components in an engine harness and checks
 * what they do to the desktop services handed to them. A schedule call goes through the manager's
 * static functions, lands in the service as an entry keyed by a numeric id, and is delivered once
 * the injected clock has moved on. The manager, SaveMaster and TimeSystem hold static state, so
 * tests reset what they rely on before adding components. The review tests run a few frames after
 * each request before reading the prompt count and the saved flag.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/RecordServices.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/AutoReviewPopup.h"
#include "game/ui/general/NotificationManager.h"
#include "game/utilities/TimeSystem.h"
#include "platform/notifications/DesktopNotificationService.h"
#include "platform/review/DesktopReviewFlow.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

using platform::NotificationStatus;

// Start of the injected clock, in seconds: the fire times below are this value plus minutes times
// 60.
constexpr std::int64_t NOW = 1'800'000'000;

// The last argument is the id under which the service files the entry: 1 for Mine, which the tests
// look up with at(1), and 6 for Arena. Forest is left out on purpose, so one test can schedule a
// type that has no settings.
std::vector<NotificationSettingsSO> MineAndArena() {
  return {NotificationSettingsSO(EstablishmentType::Mine, "mine", "id_mine_channel", "id_mine_channel_descr",
                                 "id_mine_title", "id_mine_text", 1),
          NotificationSettingsSO(EstablishmentType::Arena, "arena", "id_arena_channel", "id_arena_channel_descr",
                                 "id_arena_title", "id_arena_text", 6)};
}

// What the app's record services do with notifications.
class NotificationRecordServices : public RecordServices {
public:
  void SetTargetFrameRate(int) override {}
  void SetMusicVolume(float) override {}
  void UpdateActionAvailableMarks() override {}
  // These three overrides carry a change of the settings switch on to the notification code; the
  // three above do nothing because no test here depends on them.
  void ScheduleNotification(TimeSpan delay, EstablishmentType type) override { ScheduleRecordNotification(delay, type); }
  void RemoveNotification(EstablishmentType type) override { RemoveRecordNotification(type); }
  void CancelAllNotifications() override { CancelAllRecordNotifications(); }
};

// Members are destroyed in reverse order, so the harness and its manager go before the service
// they point to, and the service goes before the clock value and title list its lambdas use. Keep
// that declaration order when adding members.
class NotificationsTest : public testing::Test {
protected:
  NotificationsTest() {
    SaveMaster::Reset();
    NotificationManager::ResetStatics();
    manager = h.scene().CreateGameObject("Notifications")->AddComponent<NotificationManager>();
    manager->Setup(&service, MineAndArena());
    // Setup has to come before this frame, since the channels are registered during it and need
    // both the service and the settings.
    h.Frame();
  }
  ~NotificationsTest() override {
    NotificationManager::ResetStatics();
    SaveMaster::Reset();
  }

  std::int64_t now = NOW;
  std::vector<std::string> shown;
  // The clock lambda reads the fixture's field on each call, so a test moves time by adding
  // seconds to it. The other lambda records the title of each notification shown.
  platform::DesktopNotificationService service{
      {}, [this] { return now; }, [this](const platform::LocalNotification& n) { shown.push_back(n.title); }};
  EngineHarness h;
  NotificationManager* manager = nullptr;
};

TEST_F(NotificationsTest, RegistersOneChannelPerTypeAndFiresAtWholeMinutes) {
  EXPECT_TRUE(manager->channelsRegistered());
  ASSERT_EQ(service.channels().size(), 2u);
  EXPECT_EQ(service.channels()[0].id, "mine");
  EXPECT_EQ(service.channels()[1].id, "arena");

  // 2 h 30 min 59 s counts as 150 whole minutes; the 59 seconds are dropped, giving a fire time of
  // NOW + 9000.
  NotificationManager::ScheduleNotification(TimeSpan::FromParts(0, 2, 30, 59), EstablishmentType::Mine);
  ASSERT_EQ(service.entries().count(1), 1u);
  EXPECT_EQ(service.entries().at(1).notification.fireTime, NOW + 150 * 60);
  EXPECT_EQ(service.entries().at(1).notification.channelId, "mine");

  // Scheduling again replaces it under the same id.
  NotificationManager::ScheduleNotification(TimeSpan::FromHours(1), EstablishmentType::Mine);
  EXPECT_EQ(service.entries().size(), 1u);
  EXPECT_EQ(service.entries().at(1).notification.fireTime, NOW + 60 * 60);

  // A type without settings schedules nothing.
  NotificationManager::ScheduleNotification(TimeSpan::FromHours(1), EstablishmentType::Forest);
  EXPECT_EQ(service.entries().size(), 1u);
}

TEST_F(NotificationsTest, RemoveLeavesAPendingOneAndClearsADeliveredOne) {
  NotificationManager::ScheduleNotification(TimeSpan::FromMinutes(10), EstablishmentType::Mine);
  NotificationManager::RemoveNotification(EstablishmentType::Mine);
  // The entry is still waiting, so removal does not touch it. Cancelling pending entries goes
  // through CancelAllNotifications instead.
  EXPECT_EQ(service.CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);

  // Ten minutes is exactly the scheduled delay, so an entry counts as due when the clock equals
  // its fire time, not just after it.
  now += 10 * 60;
  EXPECT_EQ(service.DeliverDue(), 1);
  EXPECT_EQ(shown, std::vector<std::string>{"id_mine_title"});
  EXPECT_EQ(service.CheckScheduledNotificationStatus(1), NotificationStatus::Delivered);
  EXPECT_EQ(service.DeliverDue(), 0);  // shown once
  NotificationManager::RemoveNotification(EstablishmentType::Mine);
  EXPECT_EQ(service.CheckScheduledNotificationStatus(1), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, SwitchedOffCancelsEverythingAndSchedulesNothing) {
  NotificationRecordServices services;
  // Without this link the settings switch would have no route to the manager, and switching it off
  // would leave both entries in place.
  SaveMaster::SetRecordServices(&services);
  SaveMaster::settingsData().EnableNotifications(true);
  NotificationManager::ScheduleNotification(TimeSpan::FromHours(3), EstablishmentType::Mine);
  NotificationManager::ScheduleNotification(TimeSpan::FromDays(2), EstablishmentType::Arena);
  EXPECT_EQ(service.entries().size(), 2u);

  SaveMaster::settingsData().EnableNotifications(false);
  EXPECT_TRUE(service.entries().empty());
  NotificationManager::ScheduleNotification(TimeSpan::FromHours(3), EstablishmentType::Mine);
  // Refusing while switched off happens in the static schedule call itself, which is made directly
  // here and not through the record services.
  EXPECT_TRUE(service.entries().empty());

  // On again: nothing comes back by itself; the next schedule does.
  SaveMaster::settingsData().EnableNotifications(true);
  EXPECT_TRUE(service.entries().empty());
  NotificationManager::ScheduleNotification(TimeSpan::FromHours(3), EstablishmentType::Mine);
  EXPECT_EQ(service.entries().size(), 1u);
  // The services object is a local and dies before the fixture's destructor runs, so its address
  // is withdrawn here first.
  SaveMaster::SetRecordServices(nullptr);
}

// The phone's permission step, on a service that asks.
class AskingService : public platform::DesktopNotificationService {
public:
  AskingService(int level) : DesktopNotificationService({}), _level(level) {}
  // Permission stays refused even after the wait ends. Channels therefore get registered because
  // the request is over, not because it was granted.
  bool HasPostPermission() const override { return false; }
  int ApiLevel() const override { return _level; }
  void RequestServicePermission() override {
    ++serviceRequests;
    pendingFrames = 3;
  }
  // Each poll uses up one count: after a request the answers are true, true, true, then false. The
  // counter is mutable because the query is const.
  bool ServicePermissionPending() const override { return pendingFrames-- > 0; }
  void RequestGenericPermission(const char* permission) override { generic.push_back(permission); }
  int serviceRequests = 0;
  mutable int pendingFrames = 0;
  std::vector<std::string> generic;

private:
  int _level;
};

TEST(NotificationPermission, NewSystemsWaitForTheServiceOldOnesAskGenerically) {
  // 33 is the first level that uses the service's own request and 32 the last that does not; -1
  // takes the generic path as well.
  for (int level : {33, 32, -1}) {
    SCOPED_TRACE(level);
    NotificationManager::ResetStatics();
    AskingService service(level);
    EngineHarness h;
    auto* manager = h.scene().CreateGameObject("Notifications")->AddComponent<NotificationManager>();
    manager->Setup(&service, MineAndArena());
    h.Frame();
    if (level >= 33) {
      EXPECT_EQ(service.serviceRequests, 1);
      EXPECT_TRUE(service.generic.empty());
      EXPECT_FALSE(manager->channelsRegistered());  // waiting for the answer
      // Four more frames are enough to use up the three pending answers and see the request end.
      h.Frames(4);
    } else {
      EXPECT_EQ(service.serviceRequests, 0);
      EXPECT_EQ(service.generic, std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
    }
    EXPECT_TRUE(manager->channelsRegistered());
    EXPECT_EQ(service.channels().size(), 2u);
    NotificationManager::ResetStatics();
  }
}

// ---- review prompt ----

class FailingLaunch : public platform::DesktopReviewFlow {
public:
  FailingLaunch() : DesktopReviewFlow({}) {}
  // The returned operation is already done and carries an error, so the popup meets a failed
  // launch without any wait.
  std::shared_ptr<platform::ReviewOperation> LaunchReviewFlow(std::shared_ptr<platform::ReviewInfo>) override {
    ++launches;
    struct Failed : platform::ReviewOperation {
      bool isDone() const override { return true; }
      platform::ReviewErrorCode error() const override { return platform::ReviewErrorCode::ErrorLaunchingFlow; }
    };
    return std::make_shared<Failed>();
  }
  int launches = 0;
};

// The second row is the one that prompts; each other row differs from it in a single argument, so
// each condition is shown to block alone.
TEST(ReviewPrompt, AtSixClearedLevelsNotAtFive) {
  EXPECT_FALSE(AutoReviewPopup::ShouldPromptAutomatically(5, true, false));
  EXPECT_TRUE(AutoReviewPopup::ShouldPromptAutomatically(6, true, false));
  EXPECT_FALSE(AutoReviewPopup::ShouldPromptAutomatically(6, false, false));
  EXPECT_FALSE(AutoReviewPopup::ShouldPromptAutomatically(6, true, true));
}

TEST(ReviewPrompt, AutomaticAtSixAndTheControlRecordsTheDesktopPrompt) {
  SaveMaster::Reset();
  TimeSystem::ResetStatics();
  SaveMaster::statisticsData().SetCampaignLevelsCleared(5);
  // Cleared before the flow is built, so the file found at the end was written by this run.
  const auto folder = std::filesystem::temp_directory_path() / "vestrel-review-test";
  std::filesystem::remove_all(folder);
  platform::DesktopReviewFlow flow(folder);
  EngineHarness h;
  auto* popup = h.scene().CreateGameObject("Review")->AddComponent<AutoReviewPopup>();
  popup->SetReviewFlow(&flow);
  h.Frames(3);
  EXPECT_EQ(flow.promptsShown(), 0);  // 5 cleared levels: no prompt
  EXPECT_FALSE(SaveMaster::appAndDeviceData().inAppReviewShown());
  SaveMaster::statisticsData().SetCampaignLevelsCleared(6);
  // A new popup starts up after the count has become six, so its automatic check sees the new
  // value.
  auto* second = h.scene().CreateGameObject("Review 2")->AddComponent<AutoReviewPopup>();
  second->SetReviewFlow(&flow);
  h.Frames(3);
  // The expected numbers follow the clock state: online gives one automatic prompt and two in
  // total, offline gives none and then one.
  const int automatic = TimeSystem::isOnline() ? 1 : 0;  // only with the clock online
  EXPECT_EQ(flow.promptsShown(), automatic);
  EXPECT_EQ(SaveMaster::appAndDeviceData().inAppReviewShown(), automatic == 1);

  popup->ShowReviewPopup();  // the control works whatever the flag
  h.Frames(3);
  EXPECT_EQ(flow.promptsShown(), automatic + 1);
  EXPECT_TRUE(SaveMaster::appAndDeviceData().inAppReviewShown());
  EXPECT_TRUE(std::filesystem::exists(flow.filePath()));
  std::filesystem::remove_all(folder);
  SaveMaster::Reset();
}

TEST(ReviewPrompt, AFailedLaunchLeavesTheFlagUnset) {
  SaveMaster::Reset();
  FailingLaunch flow;
  EngineHarness h;
  auto* popup = h.scene().CreateGameObject("Review")->AddComponent<AutoReviewPopup>();
  popup->SetReviewFlow(&flow);
  popup->ShowReviewPopup();
  h.Frames(3);
  // Exactly one launch also shows that a failure is not retried in the following frames.
  EXPECT_EQ(flow.launches, 1);
  EXPECT_FALSE(SaveMaster::appAndDeviceData().inAppReviewShown());
  SaveMaster::Reset();
}

}  // namespace
}  // namespace vestrel::test
