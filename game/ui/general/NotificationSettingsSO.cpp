/*
 * Turns JSON assets into notification settings and builds the platform's channel and notification
 * structures from them. LoadAll reads the folder and passes each parsed file to FromJson, which
 * yields either a complete object or nothing. The objects keep localisation keys, and the texts
 * are looked up only when GetChannel or GetAndroidNotification is called.
 */
#include "game/ui/general/NotificationSettingsSO.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"

namespace vestrel {

namespace {
// Falls back to the key itself when there is no localised value, so a missing translation shows up
// as its key, not as a blank.
std::string TextOf(const LocalisedString& text) { return text.value().value_or(text.key()); }
std::optional<LocalisedString> KeyOf(const nlohmann::json& json, const char* field) {
  const auto it = json.find(field);
  // The order of the tests matters: reading "key" from a const JSON object that lacks it is
  // undefined, so its presence is checked before its type.
  if (it == json.end() || !it->is_object() || !it->contains("key") || !(*it)["key"].is_string()) return std::nullopt;
  return LocalisedString((*it)["key"].get<std::string>());
}
}  // namespace

std::optional<NotificationSettingsSO> NotificationSettingsSO::FromJson(const nlohmann::json& json,
                                                                       const std::string& name) {
  if (!json.is_object()) {
    spdlog::error("Notification asset '{}' is not an object; left out", name);
    return std::nullopt;
  }
  const auto type = json.find("_establishmentType");
  const auto channel = json.find("_channelId");
  const auto id = json.find("_notificationId");
  const auto channelName = KeyOf(json, "_channelName");
  const auto channelDescription = KeyOf(json, "_channelDescription");
  const auto title = KeyOf(json, "_notificationTitle");
  const auto text = KeyOf(json, "_notificationText");
  // The range check takes Palace as the highest enumerator. A type added after it would be
  // rejected here until this bound is moved.
  const int lastType = static_cast<int>(EstablishmentType::Palace);
  // Each field is tested for presence before it is read, and for its type before get, which throws
  // on a mismatch. An empty channel id is refused as well, and so is a number written as 2.0,
  // since it is not an integer in JSON.
  if (type == json.end() || !type->is_number_integer() || type->get<int>() < 0 || type->get<int>() > lastType ||
      channel == json.end() || !channel->is_string() || channel->get<std::string>().empty() || id == json.end() ||
      !id->is_number_integer() || !channelName || !channelDescription || !title || !text) {
    spdlog::error("Notification asset '{}' lacks a field or holds a wrong one; left out", name);
    return std::nullopt;
  }
  return NotificationSettingsSO(static_cast<EstablishmentType>(type->get<int>()), channel->get<std::string>(),
                                *channelName, *channelDescription, *title, *text, id->get<int>());
}

std::vector<NotificationSettingsSO> NotificationSettingsSO::LoadAll(const engine::Resources& resources) {
  std::vector<NotificationSettingsSO> all;
  for (const auto& entry : resources.ListFolder(NOTIFICATIONS_FOLDER, ".json")) {
    // The entry name carries no extension, so it is put back to form the path.
    const std::optional<nlohmann::json> json =
        resources.LoadJson(std::string(NOTIFICATIONS_FOLDER) + "/" + entry.name + ".json");
    if (!json) {
      spdlog::error("Notification asset '{}' could not be read; left out", entry.path.string());
      continue;
    }
    if (auto settings = FromJson(*json, entry.name)) all.push_back(std::move(*settings));
  }
  return all;
}

NotificationSettingsSO::NotificationSettingsSO(EstablishmentType establishmentType, std::string channelId,
                                               LocalisedString channelName, LocalisedString channelDescription,
                                               LocalisedString notificationTitle, LocalisedString notificationText,
                                               int notificationId)
    : _establishmentType(establishmentType),
      _channelId(std::move(channelId)),
      _channelName(std::move(channelName)),
      _channelDescription(std::move(channelDescription)),
      _notificationTitle(std::move(notificationTitle)),
      _notificationText(std::move(notificationText)),
      _notificationId(notificationId) {}

platform::NotificationChannel NotificationSettingsSO::GetChannel() const {
  platform::NotificationChannel channel;
  channel.id = _channelId;
  channel.name = TextOf(_channelName);
  channel.description = TextOf(_channelDescription);
  return channel;
}

platform::LocalNotification NotificationSettingsSO::GetAndroidNotification(TimeSpan notificationTime,
                                                                           std::int64_t deviceNow) const {
  platform::LocalNotification notification;
  notification.id = _notificationId;
  notification.channelId = _channelId;
  notification.title = TextOf(_notificationTitle);
  notification.text = TextOf(_notificationText);
  // Integer division drops the part of a minute, and the result is added in seconds. A span of 90
  // s gives 1 minute and fires at deviceNow + 60; one of 45 s gives 0 and fires at deviceNow
  // itself.
  const std::int64_t wholeMinutes = notificationTime.ticks() / TimeSpan::TICKS_PER_MINUTE;
  notification.fireTime = deviceNow + wholeMinutes * 60;
  return notification;
}

}  // namespace vestrel
