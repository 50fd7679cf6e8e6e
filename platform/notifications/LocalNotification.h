#pragma once

#include <cstdint>
#include <string>

namespace vestrel::platform {

// A notification channel as the phone's settings list it.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // the service's default importance
};

// One local notification: shown at fireTime (seconds since the Unix epoch, device clock) under
// its id on its channel.
struct LocalNotification {
  int id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  std::int64_t fireTime = 0;
};

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

}  // namespace vestrel::platform
