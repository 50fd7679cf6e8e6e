#pragma once

#include <cstdint>
#include <string>

#include "platform/notifications/LocalNotification.h"

struct DBusConnection;

namespace vestrel::platform {

// Shows notifications through the desktop's notification service on the session bus (the
// freedesktop notification interface). It connects on first use and again after the bus went
// away; every failure is logged and answered with false, never thrown.
class DbusNotificationPresenter {
public:
  static constexpr const char* SERVICE = "org.freedesktop.Notifications";
  static constexpr const char* OBJECT_PATH = "/org/freedesktop/Notifications";
  static constexpr const char* INTERFACE = "org.freedesktop.Notifications";
  static constexpr const char* APP_NAME = "Vestrel";
  // How long a call may hold the frame before it counts as failed.
  static constexpr int CALL_TIMEOUT_MS = 500;

  // busAddress: a bus address ("unix:path=..."); empty: the session bus of the environment
  // (DBUS_SESSION_BUS_ADDRESS, else the per-user socket in XDG_RUNTIME_DIR); none is started.
  explicit DbusNotificationPresenter(std::string busAddress = {});
  ~DbusNotificationPresenter();
  DbusNotificationPresenter(const DbusNotificationPresenter&) = delete;
  DbusNotificationPresenter& operator=(const DbusNotificationPresenter&) = delete;

  // True when a notification service on the bus took it.
  bool Show(const LocalNotification& notification);
  // Whether a notification service is on the bus now.
  bool ServiceAvailable();

private:
  bool Connect();
  void Disconnect();

  std::string _busAddress;
  DBusConnection* _connection = nullptr;
  bool _connectFailureLogged = false;
};

}  // namespace vestrel::platform
