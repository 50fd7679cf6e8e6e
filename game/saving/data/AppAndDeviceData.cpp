/*
 * Updates the account and device record in the save: the player id, the clock's times, the
 * database login and the redeemed codes. The methods change only the fields in memory and start no
 * save themselves.
 */
#include "game/saving/data/AppAndDeviceData.h"

#include <algorithm>
#include <exception>

#include <spdlog/spdlog.h>

#include "game/general/GlobalSettingsSO.h"

namespace vestrel {

void AppAndDeviceData::SavePlayerID(const std::function<std::string()>& getPlayerID) {
  if (!getPlayerID) {
    return;
  }
  try {
    // Read into a local first, so a throw or an empty answer leaves _playerID untouched.
    std::string id = getPlayerID();
    if (!id.empty()) {
      _playerID = std::move(id);
    }
  } catch (const std::exception& error) {
    spdlog::warn("AppAndDeviceData: the player id could not be read ({}); keeping the stored one", error.what());
  } catch (...) {
    spdlog::warn("AppAndDeviceData: the player id could not be read; keeping the stored one");
  }
}

void AppAndDeviceData::SetLastSavedDateTime(const DateTime& dateTime, std::string_view activeSceneName) {
  _lastSavedDateTime = dateTime;
  // In the login scene only the saved time moves on, so the last time in play stays at the last
  // call from another scene.
  if (activeSceneName != GlobalSettingsSO::LOGIN_SCENE_NAME) {
    _lastDateTimeInGame = dateTime;
  }
}

void AppAndDeviceData::SetDatabaseLoginEmailAndPassword(std::string email, std::string password) {
  _databaseLoginEmail = std::move(email);
  _databaseLoginPassword = std::move(password);
}

bool AppAndDeviceData::IsCodeClaimed(std::string_view codeName) const {
  return std::find(_redeemedCodes.begin(), _redeemedCodes.end(), codeName) != _redeemedCodes.end();
}

// Appends without looking for a duplicate; ask IsCodeClaimed first to keep each code once.
void AppAndDeviceData::AddCodeClaimed(std::string codeName) { _redeemedCodes.push_back(std::move(codeName)); }

}  // namespace vestrel
