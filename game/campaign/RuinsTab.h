#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/campaign/RuinsManager.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class DeckSelector;
class DeckSelectionDisplay;
class LevelManager;
class RewardsPreview;
class TextButton;
class TextLocalizerUI;

// The ruins screen. Its challenge page picks the boss's level (1 ... 10), shows the boss, the rewards
// and the battle's limits, and starts the daily challenge with the picked deck; after a win it shows
// when the ruins open again. Its upgrade page raises the building (more turns, energy, mana, rewards).
class RuinsTab : public engine::Component {
public:
  static constexpr const char* DECK_KEY = "ruins_deck";
  static constexpr const char* CHALLENGE_BUTTON = "Challenge";
  static constexpr int REWARD_BOXES = 5;

  static engine::GameObject* BuildTab(engine::GameObject* parent, LevelManager* levelManager,
                                      DeckSelectionDisplay* deckList, std::function<void()> onClose);

  void Setup(LevelManager* levelManager, DeckSelectionDisplay* deckList);
  void Build();

  void SetNormalTabUI();
  void SetUpgradeTabUI();
  void ShowUpgradeTab();
  void ShowNormalTab();
  void NextChallengeLevel();
  void PreviousChallengeLevel();
  void SetTimeSensitiveUI();
  void ChallengeUlmecatl();
  void Upgrade();

  const RuinsManager& ruinsManager() const { return _ruins; }
  bool upgradeTabShown() const { return _upgradeTabShown; }
  bool challengeInteractable() const;
  bool upgradeInteractable() const;
  bool nextShown() const;
  bool previousShown() const;
  DeckSelector* deckSelector() const { return _deckSelector.get(); }

  engine::Event<> Closed;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  RuinsManager _ruins{nullptr};
  DeckSelectionDisplay* _deckList = nullptr;
  bool _upgradeTabShown = false;
  engine::Ref<engine::GameObject> _normalTab;
  engine::Ref<engine::GameObject> _upgradeTab;
  engine::Ref<engine::Text> _refreshInText;
  engine::Ref<TextLocalizerUI> _levelText;
  engine::Ref<TextLocalizerUI> _challengeLevelText;
  engine::Ref<engine::Text> _bossLevel;
  engine::Ref<engine::Image> _bossArt;
  engine::Ref<engine::Text> _limitsText;
  std::array<engine::Ref<engine::Text>, 3> _requirements;  // gold, wood, stone: owned / needed
  std::array<engine::Ref<engine::Text>, 4> _valueDisplays;  // turns, energy, mana, bonus: now -> next
  engine::Ref<TextButton> _challengeButton;
  engine::Ref<TextButton> _upgradeButton;
  engine::Ref<DeckSelector> _deckSelector;
  engine::Ref<engine::GameObject> _nextButton;
  engine::Ref<engine::GameObject> _previousButton;
  engine::Ref<RewardsPreview> _rewardsPreview;
};

}  // namespace vestrel
