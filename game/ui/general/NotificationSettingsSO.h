#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/content/TimeSpan.h"
#include "game/general/EstablishmentType.h"
#include "game/localisation/LocalisedString.h"
#include "platform/notifications/LocalNotification.h"

namespace engine {
class Resources;
}

namespace vestrel {

// The notification of one establishment type: its channel and its fixed id (a new notification
// replaces the previous one of the type), with texts by key.
class NotificationSettingsSO {
public:
  NotificationSettingsSO() = default;
  NotificationSettingsSO(EstablishmentType establishmentType, std::string channelId, LocalisedString channelName,
                         LocalisedString channelDescription, LocalisedString notificationTitle,
                         LocalisedString notificationText, int notificationId);

  EstablishmentType establishmentType() const { return _establishmentType; }
  const std::string& channelId() const { return _channelId; }
  int notificationId() const { return _notificationId; }

  platform::NotificationChannel GetChannel() const;
  // Fires at deviceNow plus the whole minutes of notificationTime (seconds dropped).
  platform::LocalNotification GetAndroidNotification(TimeSpan notificationTime, std::int64_t deviceNow) const;

  // Every asset of NOTIFICATIONS_FOLDER, in file-name order; a malformed one is logged and left out.
  static constexpr const char* NOTIFICATIONS_FOLDER = "Notifications";
  static std::vector<NotificationSettingsSO> LoadAll(const engine::Resources& resources);
  // Texts are localisation keys ({"key": "id_..."}); none (logged) for a malformed asset.
  static std::optional<NotificationSettingsSO> FromJson(const nlohmann::json& json, const std::string& name);

private:
  EstablishmentType _establishmentType = EstablishmentType::None;
  std::string _channelId;
  LocalisedString _channelName;
  LocalisedString _channelDescription;
  LocalisedString _notificationTitle;
  LocalisedString _notificationText;
  int _notificationId = 0;
};

}  // namespace vestrel
