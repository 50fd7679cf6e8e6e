#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/establishments/Building.h"
#include "game/establishments/EstablishmentTables.h"
#include "game/items/ItemData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class ItemRequirement;
class RewardsDisplayer;

// The frame the forest, mine, cocoa garden and marketplace screens share: a normal tab (the
// building's work) and an upgrade tab (the next level's values and costs, the upgrade button), and
// the refresh on the game clock's one-second tick while the screen is shown.
class EstablishmentFrame : public engine::Component {
public:
  struct Parts {
    engine::GameObject* normalTab = nullptr;
    engine::GameObject* upgradeTab = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* tablesText = nullptr;
    // Shown in place of the cost rows once the top level is reached.
    engine::Text* costText = nullptr;
    // Gold, wood and stone: what the player holds against what the next level needs.
    std::array<ItemRequirement*, 3> requirements{};
    engine::Button* upgradeButton = nullptr;
    engine::Text* upgradeCaption = nullptr;
  };
  struct TableLine {
    std::string labelKey;
    const EstablishmentTables::LevelTable* table = nullptr;
    bool percent = false;
  };

  void SetupFrame(Building building, const Parts& parts);
  // The popup harvests go through; without one (a screen shown on its own) they go straight in.
  void SetRewardsDisplayer(RewardsDisplayer* rewards);
  void SetUpgradeTabUI();
  void Upgrade();
  void ShowUpgradeTab();
  void ShowNormalTab();
  bool normalTabShown() const;

  virtual void SetNormalTabUI() = 0;
  virtual void SetTimeSensitiveUI() = 0;

protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual std::vector<TableLine> UpgradeTables() const = 0;
  // After a level-up, before the tabs are redrawn.
  virtual void AfterUpgrade() {}
  Building building() const { return _building; }
  void HandOver(std::span<const ItemData> loot);

private:
  Building _building = Building::Forest;
  engine::Ref<engine::GameObject> _normalTab;
  engine::Ref<engine::GameObject> _upgradeTab;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _tablesText;
  engine::Ref<engine::Text> _costText;
  std::array<engine::Ref<ItemRequirement>, 3> _requirements;
  engine::Ref<RewardsDisplayer> _rewards;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<engine::Text> _upgradeCaption;
};

}  // namespace vestrel
