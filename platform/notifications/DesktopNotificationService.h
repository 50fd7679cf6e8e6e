#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/notifications/INotificationService.h"

namespace vestrel::platform {

// Local notifications on the desktop: what is scheduled lives in a JSON file in the data folder
// (written atomically, so it survives a restart), and a notification that has come due is shown
// through the desktop's notification service when one is there: the notification service on the
// session bus, else "notify-send" on the PATH (run without a shell). No service: the notification
// is logged and only marked delivered.
class DesktopNotificationService : public INotificationService {
public:
  static constexpr const char* FILE_NAME = "notifications.json";
  static constexpr const char* NOTIFY_BINARY = "notify-send";

  using Clock = std::function<std::int64_t()>;
  // Shows a delivered notification (title, text); the default runs the notification binary.
  using Presenter = std::function<void(const LocalNotification&)>;

  // An empty folder keeps everything in memory.
  explicit DesktopNotificationService(std::filesystem::path folder, Clock clock = {}, Presenter presenter = {});

  void RegisterChannel(const NotificationChannel& channel) override;
  void SendNotification(const LocalNotification& notification) override;
  void UpdateScheduledNotification(const LocalNotification& notification) override;
  NotificationStatus CheckScheduledNotificationStatus(int id) const override;
  void CancelNotification(int id) override;
  void CancelAllNotifications() override;
  std::int64_t DeviceNow() const override;

  // The desktop needs no permission.
  bool HasPostPermission() const override { return true; }
  int ApiLevel() const override { return -1; }
  void RequestServicePermission() override {}
  bool ServicePermissionPending() const override { return false; }
  void RequestGenericPermission(const char*) override {}

  // Delivers every scheduled notification whose time has come; answers how many.
  int DeliverDue();

  struct Entry {
    LocalNotification notification;
    bool delivered = false;
  };
  const std::map<int, Entry>& entries() const { return _entries; }
  const std::vector<NotificationChannel>& channels() const { return _channels; }
  std::filesystem::path filePath() const;

  // Runs the desktop's notification binary with the title and text as arguments when it is on
  // the PATH; false when there is none or it could not be started. Never throws.
  static bool ShowWithDesktopService(const LocalNotification& notification);
  // The binary's full path on PATH, empty when there is none.
  static std::filesystem::path FindOnPath(const std::string& binary);

private:
  void Load();
  void Store() const;

  std::filesystem::path _folder;
  Clock _clock;
  Presenter _presenter;
  std::map<int, Entry> _entries;
  std::vector<NotificationChannel> _channels;
};

}  // namespace vestrel::platform
