#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/cardprogress/CardsPurchasedResults.h"
#include "game/cardprogress/RevealPile.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class CardSO;
class VestrelCardFace;

// The card reveal: the cards (already in the collection) lie face down in a pile; a tap turns the
// top one, the next sends it away, a card that became a soul dissolves into it; auto mode taps by
// itself; skip ends at once; a results page groups what came. Reveals longer than the pile come
// in batches of its views.
class CardPackAnimator : public engine::Component {
public:
  static constexpr float FLIP_DURATION = 0.5f;
  static constexpr float MOVE_AWAY_DURATION = 0.5f;
  static constexpr float DISSOLVE_TIME = 0.5f;
  static constexpr float DISSOLVE_DELAY = 0.2f;
  static constexpr float BUSY_RELEASE = 0.5f;
  static constexpr float AUTO_WAIT = 0.25f;
  static constexpr float POSITION_MODIFIER = 50.0f;
  static constexpr float SCALE_MODIFIER = -0.025f;
  static constexpr float FLIP_SCALE = 1.3f;
  // The pile's cards are drawn this much larger than a card on the board.
  static constexpr float PILE_SCALE = 1.6f;

  struct Tile {
    engine::GameObject* root = nullptr;
    engine::Text* text = nullptr;
    engine::Image* artwork = nullptr;
    engine::Image* soulIcon = nullptr;
  };
  struct Parts {
    engine::GameObject* pile = nullptr;
    std::vector<VestrelCardFace*> views;
    std::vector<engine::CanvasGroup*> viewGroups;
    engine::GameObject* buttons = nullptr;
    engine::Image* autoBackground = nullptr;
    engine::GameObject* soul = nullptr;
    engine::Text* soulText = nullptr;
    engine::Image* soulIcon = nullptr;
    engine::GameObject* results = nullptr;
    std::vector<Tile> tiles;
    engine::Button* nextPage = nullptr;
    engine::Button* previousPage = nullptr;
    engine::Text* pageText = nullptr;
  };
  void Setup(const Parts& parts);

  // Adds the cards to the collection and opens the reveal; the finish action runs once after a
  // one-card reveal or when the results page closes.
  void AddAndShow(const std::vector<const CardSO*>& cardsObtained, std::function<void()> onAnimationsFinished);
  // The next reveal gives only the tutorial card.
  void SetObtainTutorialCard() { _obtainTutorialCard = true; }
  void ShowNextCard();
  void ToggleAutoMode();
  void Skip();
  void NextPage();
  void PreviousPage();
  const RevealPile& pile() const { return _pile; }

protected:
  void Update() override;

private:
  enum class Phase { Idle, Turning, DissolveWait, Dissolving, Leaving };
  void LayOutBatch();
  void MovePileUp();
  void FinishDrawing();
  void ShowResultsPage();
  void Close();
  VestrelCardFace* ViewOfCurrent() const;
  engine::CanvasGroup* GroupOfCurrent() const;

  RevealPile _pile{1};
  CardsPurchasedResults _results;
  Phase _phase = Phase::Idle;
  float _timer = 0.0f;
  float _busyTimer = -1.0f;
  float _autoTimer = -1.0f;
  bool _flipped = false;
  int _leavingView = -1;
  bool _obtainTutorialCard = false;
  std::function<void()> _animationsFinished;

  engine::Ref<engine::GameObject> _pileObject;
  std::vector<engine::Ref<VestrelCardFace>> _views;
  std::vector<engine::Ref<engine::CanvasGroup>> _viewGroups;
  engine::Ref<engine::GameObject> _buttons;
  engine::Ref<engine::Image> _autoBackground;
  engine::Ref<engine::GameObject> _soul;
  engine::Ref<engine::Text> _soulText;
  engine::Ref<engine::Image> _soulIcon;
  engine::Ref<engine::GameObject> _resultsObject;
  struct TileRefs {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> artwork;
    engine::Ref<engine::Image> soulIcon;
  };
  std::vector<TileRefs> _tiles;
  engine::Ref<engine::Button> _nextPage;
  engine::Ref<engine::Button> _previousPage;
  engine::Ref<engine::Text> _pageText;
};

}  // namespace vestrel
