#include "game/ui/general/NotificationSettingsSO.h"

namespace vestrel {

namespace {
std::string TextOf(const LocalisedString& text) { return text.value().value_or(text.key()); }
}  // namespace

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
  const std::int64_t wholeMinutes = notificationTime.ticks() / TimeSpan::TICKS_PER_MINUTE;
  notification.fireTime = deviceNow + wholeMinutes * 60;
  return notification;
}

}  // namespace vestrel
