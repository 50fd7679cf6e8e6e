#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/campaign/CampaignManager.h"
#include "game/battle/rules/BackgroundType.h"

namespace engine {
class GameObject;
class ScrollView;
}  // namespace engine

namespace vestrel {

class BattlePreview;
class CampaignChest;
class CampaignLevel;
class ChestRewardsDisplay;
class DeckSelectionDisplay;
class LevelManager;

// The campaign tab of the home map: a tall map of 15 chests of 10 levels over the battlefields the
// levels are fought on, joined by a dashed path, scrolled vertically and reopened where it was left
// when a battle started. A level opens its preview, a chest its rewards popup.
class CampaignMapTab : public engine::Component {
public:
  static constexpr const char* DECK_KEY = "campaign_deck";
  static constexpr float CHEST_HEIGHT = 320.0f;
  static constexpr float LEVEL_SPACING = 236.0f;
  static constexpr float SECTION_HEIGHT = CHEST_HEIGHT + 10 * LEVEL_SPACING;
  static constexpr float VIEW_HEIGHT = 1660.0f;  // the map between the top and bottom bars

  void Setup(LevelManager* levelManager, DeckSelectionDisplay* deckList);
  void Build();

  // The battlefield a level is fought on: one per chest, in a fixed order of landscapes.
  static BackgroundType LevelBackground(int level);
  // The map's scroll position that centres a level (not clamped).
  static float ScrollPositionOf(int level);

  void ShowBattlePreview(int campaignLevel, BackgroundType backgroundType);
  void StartBattle(int deckNrSelected);
  void SetCampaignLevelsUI();
  // Redraws every button and chest from the save.
  void Refresh();
  void ShowChest(int chestNumber);

  BattlePreview* battlePreview() const { return _battlePreview.get(); }
  ChestRewardsDisplay* chestRewardsDisplay() const { return _chestRewardsDisplay.get(); }
  CampaignLevel* campaignLevel(int level) const;
  CampaignChest* campaignChest(int chestNumber) const;
  const CampaignManager& campaignManager() const { return _campaign; }
  float scrollPosition() const;
  void SetScrollPosition(float position);

  // The way back to the home map.
  engine::Event<> Closed;

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

private:
  CampaignManager _campaign{nullptr};
  engine::Ref<LevelManager> _levelManager;
  DeckSelectionDisplay* _deckList = nullptr;
  engine::Ref<engine::ScrollView> _dragController;
  engine::Ref<BattlePreview> _battlePreview;
  engine::Ref<ChestRewardsDisplay> _chestRewardsDisplay;
  std::vector<engine::Ref<CampaignLevel>> _campaignLevels;
  std::vector<engine::Ref<CampaignChest>> _campaignChests;
};

}  // namespace vestrel
