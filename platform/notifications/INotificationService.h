#pragma once

#include <cstdint>

#include "platform/notifications/LocalNotification.h"

namespace vestrel::platform {

// The system's local notifications: channels, one notification per explicit id, its status,
// cancelling; and the permission to post them.
class INotificationService {
public:
  virtual ~INotificationService() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Sends the notification under its id; whatever stands under that id is replaced.
  virtual void SendNotification(const LocalNotification& notification) = 0;
  virtual void UpdateScheduledNotification(const LocalNotification& notification) = 0;
  virtual NotificationStatus CheckScheduledNotificationStatus(int id) const = 0;
  virtual void CancelNotification(int id) = 0;
  virtual void CancelAllNotifications() = 0;

  // The device's local clock, seconds since the Unix epoch.
  virtual std::int64_t DeviceNow() const = 0;

  // ---- the posting permission ----
  virtual bool HasPostPermission() const = 0;
  // The system's API level; none when it cannot be read.
  virtual int ApiLevel() const = 0;
  // The notification service's own request (newer systems) and whether its answer is pending.
  virtual void RequestServicePermission() = 0;
  virtual bool ServicePermissionPending() const = 0;
  // The engine's generic permission request (older systems, or an unreadable level).
  virtual void RequestGenericPermission(const char* permission) = 0;
};

}  // namespace vestrel::platform
