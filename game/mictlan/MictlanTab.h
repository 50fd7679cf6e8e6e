#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace vestrel {

class DeckSelectionDisplay;
class DeckSelector;
class LevelManager;

// The maze entrance screen of the home map. Its normal page starts a run with a deck and a starting
// floor, continues or abandons the saved run, and once a run has ended shows when the entrance
// opens again (the next day of the game clock) or opens it at once for a skull key. Its upgrade page
// raises the entrance level (1 ... 10) for gold, wood and stone.
class MictlanTab : public engine::Component {
public:
  static constexpr const char* SKULL_KEY = "SkullKey";
  static constexpr int MAX_LEVEL = 10;

  // With the home scene's deck list the deck button opens it, and the choice is kept under
  // DECK_SELECTOR_KEY; without one the button steps through the decks.
  static constexpr const char* DECK_SELECTOR_KEY = "deckSelector_mictlan";
  void Setup(LevelManager* levelManager, DeckSelectionDisplay* deckList = nullptr) {
    _levelManager = levelManager;
    _deckList = deckList;
  }
  // Builds the screen's controls under parent (a stretched object); hidden until Open.
  void Build(engine::Scene& scene, engine::GameObject* parent);

  void Open();
  void Close();

  void EnterMictlan();
  void ContinueMictlan();
  void RefreshMictlan();
  void AbandonMictlan();
  void Upgrade();
  void ShowUpgradeTab();
  void ShowNormalTab();
  // A locked frame refuses the choice.
  bool SelectStartingFloorTimeFrame(int index);
  // Steps through the player's decks (the deck picker of the entrance).
  void SelectNextDeck();

  // What the page shows, for the view and the tests.
  bool ready() const;
  bool hasSkullKey() const;
  bool runInProgress() const;
  bool enterInteractable() const;
  bool refreshInteractable() const;
  bool upgradeInteractable() const;
  bool IsTimeFrameLocked(int index) const;
  bool upgradeTabShown() const { return _upgradeTab; }
  int deckNrSelected() const;

  void Refresh();

  engine::Event<> Closed;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent, const char* name, const std::string& label,
                             float x, float y, float width);
  engine::Text* MakeText(engine::Scene& scene, engine::GameObject* parent, const char* name, float x, float y,
                         float width, float size);

  LevelManager* _levelManager = nullptr;
  DeckSelectionDisplay* _deckList = nullptr;
  DeckSelector* _deckSelector = nullptr;
  int _deckNrSelected = 1;
  bool _upgradeTab = false;
  engine::GameObject* _root = nullptr;
  engine::GameObject* _normalEnter = nullptr;
  engine::GameObject* _normalContinue = nullptr;
  engine::GameObject* _upgradePage = nullptr;
  engine::Text* _title = nullptr;
  engine::Text* _status = nullptr;
  engine::Text* _deckText = nullptr;
  engine::Text* _currentFloorText = nullptr;
  engine::Text* _upgradeText = nullptr;
  engine::Button* _enterButton = nullptr;
  engine::Button* _refreshButton = nullptr;
  engine::Button* _upgradeButton = nullptr;
  engine::Button* _deckButton = nullptr;
  std::array<engine::Button*, 4> _frames{};
};

}  // namespace vestrel
