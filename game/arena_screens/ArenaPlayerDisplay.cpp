/*
 * Fills one player row from an arena record and reports clicks on it. Setup supplies the widgets
 * and the source of the own user id, SetUI shows a record and keeps it, and BackgroundClick hands
 * that kept record to the listener. Widgets left null are skipped.
 */
#include "game/arena_screens/ArenaPlayerDisplay.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/Utilities.h"
#include "game/general/SOLibrary.h"
#include "game/ui/general/SimpleHeroDisplay.h"

namespace vestrel {

void ArenaPlayerDisplay::Setup(const Parts& parts, std::function<std::string()> ownUserId) {
  _parts = parts;
  _ownUserId = std::move(ownUserId);
}

std::string ArenaPlayerDisplay::RankText(int rank) { return rank <= 0 ? "-" : std::to_string(rank); }

std::string ArenaPlayerDisplay::PowerText(const ArenaUserData& record) {
  // A positive stored power wins; otherwise it is computed from the cards, and a record without
  // cards shows a dash.
  if (record.deckPower() > 0) return std::to_string(record.deckPower());
  if (record.leanCardDataEmpty()) return "-";
  return std::to_string(Utilities::GetPower(record.GetCardData()));
}

void ArenaPlayerDisplay::SetHero(SimpleHeroDisplay* view, const ArenaUserData& record, bool logUnknown) {
  if (view == nullptr) return;
  const HeroSO* hero = SOLibrary::GetHeroSO(record.heroName());
  // An unknown hero leaves the view untouched, so a reused row still shows its previous hero.
  if (hero == nullptr) {
    if (logUnknown) spdlog::error("GetHeroSO Failed {}", record.heroName());
    return;
  }
  view->SetUI(hero, record.heroLevel());
}

void ArenaPlayerDisplay::SetUI(const ArenaUserData& arenaUserData, bool allowBattleOption) {
  _arenaUserData = arenaUserData;
  _allowBattleOption = allowBattleOption;
  if (_parts.rankText != nullptr) _parts.rankText->SetText(RankText(arenaUserData.offlineRank()));
  if (_parts.playerName != nullptr) _parts.playerName->SetText(arenaUserData.displayName());
  if (_parts.arenaScoreText != nullptr) _parts.arenaScoreText->SetText(std::to_string(arenaUserData.arenaScore()));
  SetHero(_parts.simpleHeroDisplay, arenaUserData, true);
  if (_parts.powerText != nullptr) _parts.powerText->SetText(PowerText(arenaUserData));
  if (_parts.glowBackground != nullptr) {
    // The id is asked for on each SetUI, so a later sign-in counts from the next call. An empty id
    // never glows, even if the record's id is empty too.
    const std::string own = _ownUserId ? _ownUserId() : std::string();
    _parts.glowBackground->SetActive(!own.empty() && arenaUserData.userId() == own);
  }
  // Undoes an earlier Hide, once the texts are set.
  gameObject().SetActive(true);
}

void ArenaPlayerDisplay::Hide() { gameObject().SetActive(false); }

void ArenaPlayerDisplay::BackgroundClick() {
  if (BackgroundClicked) BackgroundClicked(_arenaUserData, _allowBattleOption);
}

}  // namespace vestrel
