#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/content/TimeSpan.h"
#include "game/general/EstablishmentType.h"
#include "game/ui/general/NotificationSettingsSO.h"

namespace vestrel::platform {
class INotificationService;
}

namespace vestrel {


// The game's local notifications: asks for the permission, registers one channel per
// establishment type and keeps at most one notification per type. Records reach it through the
// static operations once the scene that holds it has started.
class NotificationManager : public engine::Component {
public:
  static constexpr const char* POST_NOTIFICATIONS_PERMISSION = "android.permission.POST_NOTIFICATIONS";
  static constexpr int SERVICE_PERMISSION_MIN_API_LEVEL = 33;
  // How often due notifications are shown on a platform that delivers them itself (seconds).
  static constexpr double DELIVERY_CHECK_INTERVAL = 1.0;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<NotificationManager>(*this); }

  // The service is not owned and must outlive the manager.
  void Setup(platform::INotificationService* service, std::vector<NotificationSettingsSO> notificationSettings);

  static NotificationManager* instance() { return _instance.get(); }
  static void ResetStatics() { _instance.Reset(); }

  static void ScheduleNotification(TimeSpan notificationTime, EstablishmentType establishmentType);
  static void RemoveNotification(EstablishmentType establishmentType);
  static void CancelAllNotifications();

  bool channelsRegistered() const { return _channelsRegistered; }
  // Set once a due-delivery pass is wanted every DELIVERY_CHECK_INTERVAL (the desktop).
  void SetDeliveryPoll(std::function<void()> poll) { _deliveryPoll = std::move(poll); }

protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  engine::Routine IE_Initialize();
  const NotificationSettingsSO* SettingsFor(EstablishmentType establishmentType) const;

  platform::INotificationService* _service = nullptr;
  std::vector<NotificationSettingsSO> _notificationSettings;
  std::function<void()> _deliveryPoll;
  double _sinceDeliveryCheck = 0.0;
  bool _channelsRegistered = false;

  inline static engine::Ref<NotificationManager> _instance;
};

// The record services' notification operations, through NotificationManager; the app hands one
// to its RecordServices implementation.
void ScheduleRecordNotification(TimeSpan delay, EstablishmentType establishmentType);
void RemoveRecordNotification(EstablishmentType establishmentType);
void CancelAllRecordNotifications();

}  // namespace vestrel
