/*
 * Drives local notifications through a platform service handed in by Setup. Start runs a routine
 * that asks for the post permission if it is lacking and then registers the channels. The static
 * operations find the live manager through the shared _instance, look up the settings of an
 * establishment type and pass the request to the service. Setup has to come before Start, because
 * the routine gives up for good when it finds no service.
 */
#include "game/ui/general/NotificationManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "platform/notifications/INotificationService.h"

namespace vestrel {

void NotificationManager::Setup(platform::INotificationService* service,
                                std::vector<NotificationSettingsSO> notificationSettings) {
  _service = service;
  _notificationSettings = std::move(notificationSettings);
}

void NotificationManager::Awake() { _instance = this; }

// Clears the shared reference only if it still points here, so destroying a replaced manager does
// not cut off its successor.
void NotificationManager::OnDestroy() {
  if (_instance.get() == this) _instance.Reset();
}

// Takes _instance again, so the manager that starts last serves the static operations even if
// another one woke after it.
void NotificationManager::Start() {
  _instance = this;
  StartRoutine(IE_Initialize());
}

engine::Routine NotificationManager::IE_Initialize() {
  if (_service == nullptr) co_return;
  if (!_service->HasPostPermission()) {
    const int apiLevel = _service->ApiLevel();
    if (apiLevel >= SERVICE_PERMISSION_MIN_API_LEVEL) {
      _service->RequestServicePermission();
      while (_service->ServicePermissionPending()) co_await engine::NextFrame{};
    } else {
      // Older systems, or a level that could not be read.
      _service->RequestGenericPermission(POST_NOTIFICATIONS_PERMISSION);
    }
  }
  // Reached whatever the answer to the permission request was; the generic request is not even
  // waited for.
  for (const NotificationSettingsSO& settings : _notificationSettings) _service->RegisterChannel(settings.GetChannel());
  _channelsRegistered = true;
}

void NotificationManager::Update() {
  if (!_deliveryPoll) return;
  _sinceDeliveryCheck += time().unscaledDeltaTime();
  if (_sinceDeliveryCheck < DELIVERY_CHECK_INTERVAL) return;
  // Time beyond the interval is dropped, not carried over: with frames of 0.4 s the poll runs on
  // the third frame, at 1.2 s, and counting restarts from 0. A long frame thus causes one pass,
  // not several.
  _sinceDeliveryCheck = 0.0;
  _deliveryPoll();
}

// The first match wins if two settings share a type. The pointer leads into _notificationSettings,
// so it must not be kept across another Setup.
const NotificationSettingsSO* NotificationManager::SettingsFor(EstablishmentType establishmentType) const {
  for (const NotificationSettingsSO& settings : _notificationSettings) {
    if (settings.establishmentType() == establishmentType) return &settings;
  }
  return nullptr;
}

void NotificationManager::ScheduleNotification(TimeSpan notificationTime, EstablishmentType establishmentType) {
  if (!SaveMaster::settingsData().enableNotifications()) return;
  NotificationManager* manager = instance();
  if (manager == nullptr || manager->_service == nullptr) {
    spdlog::warn("No notification manager: the notification of establishment {} is not scheduled",
                 static_cast<int>(establishmentType));
    return;
  }
  const NotificationSettingsSO* settings = manager->SettingsFor(establishmentType);
  if (settings == nullptr) return;
  platform::INotificationService& service = *manager->_service;
  const platform::LocalNotification notification =
      settings->GetAndroidNotification(notificationTime, service.DeviceNow());
  // The id is fixed per type, so this asks about the previous notification of the same
  // establishment type.
  switch (service.CheckScheduledNotificationStatus(settings->notificationId())) {
    case platform::NotificationStatus::Delivered:
      service.CancelNotification(settings->notificationId());
      break;
    case platform::NotificationStatus::Scheduled:
      service.UpdateScheduledNotification(notification);
      break;
    default:
      break;
  }
  service.SendNotification(notification);
}

// Unlike scheduling, this does not look at the enableNotifications setting, so it still works
// after notifications have been turned off.
void NotificationManager::RemoveNotification(EstablishmentType establishmentType) {
  NotificationManager* manager = instance();
  if (manager == nullptr || manager->_service == nullptr) return;
  const NotificationSettingsSO* settings = manager->SettingsFor(establishmentType);
  if (settings == nullptr) return;
  if (manager->_service->CheckScheduledNotificationStatus(settings->notificationId()) ==
      platform::NotificationStatus::Delivered) {
    manager->_service->CancelNotification(settings->notificationId());
  }
}

void NotificationManager::CancelAllNotifications() {
  NotificationManager* manager = instance();
  if (manager == nullptr || manager->_service == nullptr) return;
  manager->_service->CancelAllNotifications();
}

void ScheduleRecordNotification(TimeSpan delay, EstablishmentType establishmentType) {
  NotificationManager::ScheduleNotification(delay, establishmentType);
}
void RemoveRecordNotification(EstablishmentType establishmentType) {
  NotificationManager::RemoveNotification(establishmentType);
}
void CancelAllRecordNotifications() { NotificationManager::CancelAllNotifications(); }

}  // namespace vestrel
