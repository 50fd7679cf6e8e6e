/*
 * Shows one save's hero level, unlocked cards and last play time in three text labels, skipping a
 * label that is gone.
 */
#include "game/accounts/DataValuesDisplay.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/saving/data/SaveObject.h"

namespace vestrel {

void DataValuesDisplay::Setup(engine::Text* heroLevelValue, engine::Text* cardsUnlockedValue, engine::Text* lastOnlineValue) {
  _heroLevelValue = heroLevelValue;
  _cardsUnlockedValue = cardsUnlockedValue;
  _lastOnlineValue = lastOnlineValue;
}

void DataValuesDisplay::SetUI(const SaveObject& saveObject) {
  if (auto* t = _heroLevelValue.get()) t->SetText(std::to_string(saveObject.playerData.heroLevel()));
  if (auto* t = _cardsUnlockedValue.get()) t->SetText(std::to_string(saveObject.statisticsData.amountOfCardsUnlocked()));
  if (auto* t = _lastOnlineValue.get()) {
    // "YYYY-MM-DD HH:MM" of the saved date-time text.
    std::string when = saveObject.appAndDeviceData.lastDateTimeInGame().ToString();
    // Characters 0 to 9 are the date and 11 to 15 the time, so "2031-05-04T09:30:15" becomes
    // "2031-05-04 09:30"; a text under 16 characters is shown unchanged.
    if (when.size() >= 16) when = when.substr(0, 10) + " " + when.substr(11, 5);
    t->SetText(when);
  }
}

}  // namespace vestrel
