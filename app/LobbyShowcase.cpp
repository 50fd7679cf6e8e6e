/*
 * Shows the multiplayer lobby on sample data: fixed answers stand in for the match state, and a
 * feeder component hands over the player records once the scene runs. The ranked variant shows no
 * opponent and reports the other side as not ready, while the plain one fills both places. The
 * feeder's fields are set right after it is added and must be in place before its Start reads
 * them.
 */
#include "app/LobbyShowcase.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CombatNetworkData.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/rules/BackgroundType.h"
#include "game/general/SOLibrary.h"
#include "game/multiplayer/CombatDataContainer.h"
#include "game/multiplayer/LobbyDisplay.h"
#include "game/multiplayer/LobbyScreen.h"

namespace vestrel {

namespace {

// A sample opponent: the last hero of the library with twenty cards of the collection.
CombatNetworkData SampleOpponent() {
  std::vector<CardData> cards;
  for (const CardSO* card : Utilities::GetRandomCards(false, nullptr, {})) {
    // Keeps the first 20 cards, each at its maximum level; a shorter list gives a smaller deck.
    if (cards.size() < 20) cards.emplace_back(card->objectName(), card->maxLevel(), -1);
  }
  const std::vector<const HeroSO*> heroes = SOLibrary::GetAllHeroSOs();
  // Calling back() on an empty vector is undefined, so a library without heroes gives an empty
  // hero name.
  const std::string hero = heroes.empty() ? std::string() : heroes.back()->objectName();
  return CombatNetworkData("Itzel", hero, 25, 0, 2, 0, false, cards);
}

// Hands the lobby its records once the scene runs, as the duel tab would (a routine cannot start
// while the scene is still being built).
class LobbyFeeder : public engine::Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LobbyFeeder>(*this); }
  LobbyDisplay* lobby = nullptr;
  bool ranked = false;

 protected:
  void Start() override {
    if (lobby == nullptr) return;
    CombatNetworkData own = CombatDataContainer::GetCombatNetworkData(1);
    // A record without a display name is rebuilt as "Player" with its other values carried over in
    // constructor order.
    if (own.displayName().empty()) {
      own = CombatNetworkData("Player", own.heroName(), own.heroLevel(), own.cardBacksideIndex(), own.rank(),
                              own.backgroundType(), own.hostStartsTurn(), own.GetCardData());
    }
    lobby->SetLocalPlayerDisplay(own);
    lobby->SetBackgroundType(static_cast<BackgroundType>(own.backgroundType()));
    if (!ranked) lobby->SetEnemyPlayerDisplay(SampleOpponent());
  }
};

}  // namespace

bool IsLobbyShowcaseName(std::string_view name) { return name == "lobby" || name == "lobby-ranked"; }

void BuildLobbyShowcase(engine::Scene& scene, std::string_view name) {
  const bool ranked = name == "lobby-ranked";
  LobbyDisplay::Sources sources;
  // The answers capture ranked by value, so they stay valid after this function returns.
  sources.isRankedMatch = [ranked] { return ranked; };
  sources.thisPlayerReady = [] { return false; };
  sources.otherPlayerReady = [ranked] { return !ranked; };
  sources.isPrivate = [] { return true; };
  sources.lobbyJoinCode = [] { return std::string("K7PQ2M"); };
  auto* feeder = scene.CreateGameObject("Lobby Feeder")->AddComponent<LobbyFeeder>();
  feeder->lobby = LobbyScreen::Build(scene, {}, sources);
  feeder->ranked = ranked;
}

}  // namespace vestrel
