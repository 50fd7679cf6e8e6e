#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/campaign/TempleManager.h"

namespace engine {
class GameObject;
class ScrollView;
}  // namespace engine

namespace vestrel {

class BattlePreview;
class DeckSelectionDisplay;
class LevelManager;
class TempleStage;

// The temple screen: a tower of floors climbed one by one. It opens at the floor viewed last and,
// after a floor was won, scrolls one floor on and remembers it; the next floor's preview starts the
// temple battle with the picked deck.
class TempleTab : public engine::Component {
public:
  static constexpr const char* DECK_KEY = "temple_deck";
  static constexpr float FLOOR_SPACING = 420.0f;
  static constexpr float FIRST_FLOOR_Y = 260.0f;  // floor 1's centre above the tower's foot
  static constexpr float VIEW_HEIGHT = 1660.0f;

  // The tab object with the screen, ready for the home map's tab list.
  static engine::GameObject* BuildTab(engine::GameObject* parent, LevelManager* levelManager,
                                      DeckSelectionDisplay* deckList, std::function<void()> onClose);

  void Setup(LevelManager* levelManager, DeckSelectionDisplay* deckList);
  void Build();

  void ShowBattlePreview(int floor);
  void StartBattle(int deckNrSelected);
  // Places the tower (and starts its one-floor scroll when a floor was won since the last visit).
  void SetMoverPosition();

  float moveDuration = 1.0f;
  float moverOffset = 0.0f;

  BattlePreview* battlePreview() const { return _templeBattlePreview.get(); }
  TempleStage* templeStage(int floor) const;
  int floorCount() const { return static_cast<int>(_templeStages.size()); }
  float moverPosition() const;
  bool moving() const { return _moveTime >= 0.0f; }
  const TempleManager& templeManager() const { return _temple; }

  engine::Event<> Closed;

protected:
  void OnEnable() override;
  void Update() override;

private:
  float LowestMoverPosition() const;
  void DrawStages();
  void SetMover(float y);

  TempleManager _temple{nullptr};
  DeckSelectionDisplay* _deckList = nullptr;
  engine::Ref<engine::ScrollView> _mover;
  engine::Ref<BattlePreview> _templeBattlePreview;
  std::vector<engine::Ref<TempleStage>> _templeStages;
  // The scroll after a won floor: from, to, time run (below 0 when still), floor then reached.
  float _moveFrom = 0.0f;
  float _moveTo = 0.0f;
  float _moveTime = -1.0f;
  int _floorReached = 0;
};

}  // namespace vestrel
