#include "game/ui/establishments/EstablishmentFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/establishments/BuildingUpgrade.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/establishments/BuildingsUi.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

std::string Value(int value, bool percent) {
  if (value == 0) return "-";
  return std::to_string(value) + (percent ? " %" : "");
}

int OwnedOf(const ItemSO* item) { return item != nullptr ? SaveMaster::inventory().GetItemAmount(*item) : 0; }

}  // namespace

void EstablishmentFrame::SetupFrame(Building building, const Parts& parts) {
  _building = building;
  _normalTab = parts.normalTab;
  _upgradeTab = parts.upgradeTab;
  _levelText = parts.levelText;
  _tablesText = parts.tablesText;
  _costText = parts.costText;
  _upgradeButton = parts.upgradeButton;
  _upgradeCaption = parts.upgradeCaption;
  if (engine::Text* caption = _upgradeCaption.get()) caption->SetText(BuildingsUi::Tr("id_building_upgrade"));
}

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
      if (!top) lines += "  >  " + Value(EstablishmentTables::At(*line.table, level + 1), line.percent);
      lines += "\n";
    }
    text->SetText(lines);
  }
  const BuildingUpgrade::Cost cost = BuildingUpgrade::CostFrom(level);
  if (engine::Text* text = _costText.get()) {
    const auto* settings = SOLibrary::establishmentSettings();
    if (top) {
      text->SetText(BuildingsUi::Tr("id_max_level_reached"));
    } else {
      const ItemSO* wood = settings != nullptr ? settings->wood() : nullptr;
      const ItemSO* stone = settings != nullptr ? settings->stone() : nullptr;
      text->SetText(BuildingsUi::NameOf(SOLibrary::gold()) + "  " + BuildingsUi::Requirement(OwnedOf(SOLibrary::gold()), cost.gold) +
                    "\n" + BuildingsUi::NameOf(wood) + "  " + BuildingsUi::Requirement(OwnedOf(wood), cost.wood) + "\n" +
                    BuildingsUi::NameOf(stone) + "  " + BuildingsUi::Requirement(OwnedOf(stone), cost.stone));
    }
  }
  if (engine::Button* button = _upgradeButton.get()) {
    button->SetInteractable(BuildingUpgrade::Check(_building) == BuildingUpgrade::Refusal::None);
  }
}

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
  TimeSystem::TimeUpdated.Add(this, [this] { SetTimeSensitiveUI(); });
}

void EstablishmentFrame::OnDisable() { TimeSystem::TimeUpdated.Remove(this); }

}  // namespace vestrel
