/*
 * Runs the two-tab screen that concrete buildings fill in through virtual methods: they supply the
 * table lines, the normal tab's drawing and the timed refresh. SetupFrame has to name the building
 * first, as level, cost and upgrade checks all depend on it. The upgrade tab is redrawn when it is
 * opened, after an upgrade, and on enabling while the normal tab is hidden; the clock tick reaches
 * only SetTimeSensitiveUI.
 */
#include "game/ui/establishments/EstablishmentFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/establishments/BuildingUpgrade.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/ItemRequirement.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/establishments/BuildingsUi.h"
#include "game/ui/establishments/HarvestHandOver.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// Zero is shown as a dash, with no percent sign; 25 gives "25" or "25 %".
std::string Value(int value, bool percent) {
  if (value == 0) return "-";
  return std::to_string(value) + (percent ? " %" : "");
}

}  // namespace

void EstablishmentFrame::SetupFrame(Building building, const Parts& parts) {
  _building = building;
  _normalTab = parts.normalTab;
  _upgradeTab = parts.upgradeTab;
  _levelText = parts.levelText;
  _tablesText = parts.tablesText;
  _costText = parts.costText;
  for (std::size_t i = 0; i < _requirements.size(); ++i) _requirements[i] = parts.requirements[i];
  _upgradeButton = parts.upgradeButton;
  _upgradeCaption = parts.upgradeCaption;
  if (engine::Text* caption = _upgradeCaption.get()) caption->SetText(BuildingsUi::Tr("id_building_upgrade"));
}

// A missing normal tab counts as not shown, so OnEnable then fills the upgrade tab.
bool EstablishmentFrame::normalTabShown() const {
  const engine::GameObject* tab = _normalTab.get();
  return tab != nullptr && tab->activeSelf();
}

void EstablishmentFrame::SetUpgradeTabUI() {
  const int level = BuildingUpgrade::Level(_building);
  const bool top = level >= GameLimits::MAX_BUILDING_LEVEL;
  if (engine::Text* text = _levelText.get()) text->SetText(BuildingsUi::Tr(LocalisedString("id_level_amt", static_cast<float>(level))));
  if (engine::Text* text = _tablesText.get()) {
    std::string lines;
    for (const TableLine& line : UpgradeTables()) {
      lines += BuildingsUi::Tr(line.labelKey) + ": " + Value(EstablishmentTables::At(*line.table, level), line.percent);
      // At the top level there is no next column, which also keeps the lookup from going past that
      // level. Below it a line reads like "label: 4  >  5".
      if (!top) lines += "  >  " + Value(EstablishmentTables::At(*line.table, level + 1), line.percent);
      lines += "\n";
    }
    text->SetText(lines);
  }
  const BuildingUpgrade::Cost cost = BuildingUpgrade::CostFrom(level);
  const auto* settings = SOLibrary::establishmentSettings();
  // Items, needs and requirement rows are matched by index, so all three must keep the order gold,
  // wood, stone.
  const ItemSO* items[] = {SOLibrary::gold(), settings != nullptr ? settings->wood() : nullptr,
                           settings != nullptr ? settings->stone() : nullptr};
  const int needs[] = {top ? 0 : cost.gold, top ? 0 : cost.wood, top ? 0 : cost.stone};
  bool covered = !top;
  for (std::size_t i = 0; i < _requirements.size(); ++i) {
    ItemRequirement* requirement = _requirements[i].get();
    // A need of 0 answers no, so the top level leaves the button off even with every row empty.
    const bool enough = requirement != nullptr && requirement->SetUI(items[i], needs[i]);
    // The row's result is worked out before this line, so every row is refreshed even after an
    // earlier one has come up short.
    covered = covered && enough;
    if (requirement != nullptr) requirement->gameObject().SetActive(!top);
  }
  if (engine::Text* text = _costText.get()) text->SetText(top ? BuildingsUi::Tr("id_max_level_reached") : std::string());
  if (engine::Button* button = _upgradeButton.get()) {
    // Covered rows alone are not enough; the upgrade rules must also raise no refusal.
    button->SetInteractable(covered && BuildingUpgrade::Check(_building) == BuildingUpgrade::Refusal::None);
  }
}

void EstablishmentFrame::SetRewardsDisplayer(RewardsDisplayer* rewards) { _rewards = rewards; }

void EstablishmentFrame::HandOver(std::span<const ItemData> loot) { HarvestHandOver::ShowAndAdd(_rewards.get(), loot); }

// A refused upgrade changes nothing on screen. After a successful one, the subclass hook runs
// first, so both tabs are drawn from whatever state it leaves.
void EstablishmentFrame::Upgrade() {
  if (BuildingUpgrade::Upgrade(_building) != BuildingUpgrade::Refusal::None) return;
  AfterUpgrade();
  SetUpgradeTabUI();
  SetNormalTabUI();
}

void EstablishmentFrame::ShowUpgradeTab() {
  SetUpgradeTabUI();
  if (engine::GameObject* tab = _normalTab.get()) tab->SetActive(false);
  if (engine::GameObject* tab = _upgradeTab.get()) tab->SetActive(true);
}

void EstablishmentFrame::ShowNormalTab() {
  if (engine::GameObject* tab = _normalTab.get()) tab->SetActive(true);
  if (engine::GameObject* tab = _upgradeTab.get()) tab->SetActive(false);
  SetNormalTabUI();
}

void EstablishmentFrame::OnEnable() {
  if (normalTabShown()) {
    SetNormalTabUI();
  } else {
    SetUpgradeTabUI();
  }
  // The subscription is keyed by this component and its callback uses the same pointer, so
  // OnDisable must remove it under that key.
  TimeSystem::TimeUpdated.Add(this, [this] { SetTimeSensitiveUI(); });
}

void EstablishmentFrame::OnDisable() { TimeSystem::TimeUpdated.Remove(this); }

}  // namespace vestrel
