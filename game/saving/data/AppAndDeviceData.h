#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

// Account and device facts that travel with the save: the game-services player id, the clock's
// last trusted times, the hosted-database login, the redeemed codes and two one-time flags.
class AppAndDeviceData {
public:
  // Stores the id the accounts service gives when it is neither empty nor a failure; a throwing
  // or empty answer (services not signed in yet) keeps the stored id.
  void SavePlayerID(const std::function<std::string()>& getPlayerID);
  // The clock's trusted time; also the last time in play unless the login scene is showing.
  void SetLastSavedDateTime(const DateTime& dateTime, std::string_view activeSceneName);
  void SetDatabaseLoginEmailAndPassword(std::string email, std::string password);
  // Exact, case-sensitive.
  bool IsCodeClaimed(std::string_view codeName) const;
  void AddCodeClaimed(std::string codeName);
  void SetInAppReviewShown() { _inAppReviewShown = true; }
  void SetAccountIsLinked() { _accountIsLinked = true; }

  static DateTime TrustedTimeStart() { return DateTime(2023, 1, 1); }

  using CodeList = std::vector<std::string>;
#define VESTREL_APP_AND_DEVICE_DATA_FIELDS(FIELD)         \
  FIELD(std::string, playerID, {})                         \
  FIELD(std::int64_t, bundleVersion, 0)                    \
  FIELD(DateTime, lastSavedDateTime, TrustedTimeStart())   \
  FIELD(DateTime, lastDateTimeInGame, TrustedTimeStart())  \
  FIELD(std::string, databaseLoginEmail, {})               \
  FIELD(std::string, databaseLoginPassword, {})            \
  FIELD(CodeList, redeemedCodes, {})                       \
  FIELD(bool, inAppReviewShown, false)                     \
  FIELD(bool, accountIsLinked, false)
  VESTREL_RECORD_FIELDS(AppAndDeviceData, VESTREL_APP_AND_DEVICE_DATA_FIELDS);
};

}  // namespace vestrel
