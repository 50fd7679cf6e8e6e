/*
 * Lets the player browse heroes, buy one, select an owned one and read the hero level details. The
 * hero being viewed is kept in _heroShown, apart from the selected hero in the player record, and
 * SetUI is the way it changes; the buttons are then redrawn by comparing the two. Select and
 * Purchase act on the viewed hero. ShowOrHide opens and closes the screen, borrowing the gold
 * display for feathers and hiding the question mark button in the meantime, and puts both back on
 * closing.
 */
#include "game/ui/HeroEditor.h"

#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/HeroSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/PalaceTab.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/Resource.h"
#include "game/ui/general/TextButton.h"
#include "game/ui/general/UpgradeResultDisplay.h"

namespace vestrel {

void HeroEditor::SetParts(const Parts& parts) {
  _heroImage = parts.heroImage;
  _heroName = parts.heroName;
  _skillDescription = parts.skillDescription;
  _heroLevelText = parts.heroLevelText;
  _extraInfoText = parts.extraInfoText;
  _expText = parts.expText;
  _lifePointsUpgradeDisplay = parts.lifePointsUpgradeDisplay;
  _purchaseButton = parts.purchaseButton;
  _selectButton = parts.selectButton;
  _heroSelectionTab = parts.heroSelectionTab;
  _extraInfoTab = parts.extraInfoTab;
  _UI = parts.ui;
  _heroSelectButtons.clear();
  for (HeroSelectButton* button : parts.heroSelectButtons) _heroSelectButtons.emplace_back(button);
  _goldResource = parts.goldResource;
  _questionMarkButton = parts.questionMarkButton;
  if (PurchaseButton* purchase = _purchaseButton.get()) {
    const GlobalSettingsSO* global = SOLibrary::globalSettings();
    // Without global settings the price falls back to 1000 feathers.
    purchase->SetUI(SOLibrary::feathers(), global != nullptr ? global->heroFeathersPrice() : 1000);
    purchase->OnPurchaseClicked = [this] { Purchase(); };
  }
  // SetParts can run again with new parts, and the flag keeps the panel from getting a second
  // listener. It stays false while there is no panel, so a later call tries again.
  if (!_wired) {
    if (FadePanel* panel = fadePanel()) {
      _wired = true;
      panel->_OnDeactivate.Add(this, [this] { Hide(); });
    }
  }
  SetUI(SaveMaster::playerData().GetSelectedHero());
}

void HeroEditor::SetPalaceTab(PalaceTab* palaceTab) { _palaceTab = palaceTab; }

bool HeroEditor::isShown() const {
  const engine::GameObject* canvas = _canvas.get();
  const engine::GameObject* ui = _UI.get();
  // When no separate UI object was supplied, the canvas alone decides.
  return canvas != nullptr && canvas->activeInHierarchy() && (ui == nullptr || ui->activeSelf());
}

void HeroEditor::SetUI(const HeroSO* hero) {
  // A null hero means the selected one, and failing that the first in the library. Only when the
  // library is empty too does the viewed hero stay null, and the picture, name and skill text are
  // then left as they were.
  if (hero == nullptr) hero = SaveMaster::playerData().GetSelectedHero();
  if (hero == nullptr) {
    const auto heroes = SOLibrary::GetAllHeroSOs();
    if (!heroes.empty()) hero = heroes.front();
  }
  // Stored before the two button updates below, since both read it rather than the parameter.
  _heroShown = hero;
  if (hero != nullptr) {
    if (engine::Image* image = _heroImage.get()) image->SetTexturePath(hero->sprite());
    if (engine::Text* name = _heroName.get()) name->SetText(hero->heroName());
    if (TextLocalizerUI* skill = _skillDescription.get()) skill->SetLocalisedString(hero->skillDescription());
  }
  SetButtonsUI();
  SetHeroSelectButtonsUI();
}

void HeroEditor::SetButtonsUI() {
  const PlayerData& player = SaveMaster::playerData();
  const bool owned = player.IsHeroPurchased(_heroShown);
  if (TextButton* select = _selectButton.get()) {
    select->gameObject().SetActive(owned);
    // Selecting is offered only for an owned hero that is not already the selected one; for the
    // selected hero the button stays visible but disabled.
    select->SetInteractable(owned && _heroShown != player.GetSelectedHero());
  }
  if (PurchaseButton* purchase = _purchaseButton.get()) {
    // An owned hero cannot be paid for a second time, even by a tap that slipped through.
    purchase->ForceNotInteractable(owned || _heroShown == nullptr);
    purchase->gameObject().SetActive(!owned);
  }
}

void HeroEditor::SetHeroSelectButtonsUI() {
  for (const auto& ref : _heroSelectButtons) {
    HeroSelectButton* button = ref.get();
    if (button == nullptr) continue;
    button->SetUI(button->hero() == _heroShown);
    button->OnClick = [this](const HeroSO* hero) { HeroSelectButtonClicked(hero); };
  }
}

void HeroEditor::HeroSelectButtonClicked(const HeroSO* hero) {
  // This has to come first: it stores the clicked hero, which the clicked look is then drawn from.
  SetUI(hero);
  SetHeroSelectButtonsClickedUI();
}

void HeroEditor::SetHeroSelectButtonsClickedUI() {
  for (const auto& ref : _heroSelectButtons) {
    if (HeroSelectButton* button = ref.get()) button->SetIsClickedUI(_heroShown);
  }
}

// The checks run before anything changes, so every result but Selected leaves the selected hero as
// it was and requests no save.
HeroEditor::SelectResult HeroEditor::Select() {
  PlayerData& player = SaveMaster::playerData();
  if (_heroShown == nullptr) return SelectResult::NoHero;
  if (!player.IsHeroPurchased(_heroShown)) return SelectResult::NotOwned;
  if (_heroShown == player.GetSelectedHero()) return SelectResult::AlreadySelected;
  player.SetSelectedHero(_heroShown);
  SaveMaster::RequestLocalSave();
  // The viewed hero has just become the selected one, so this disables the select button.
  SetButtonsUI();
  SetHeroSelectButtonsUI();
  return SelectResult::Selected;
}

void HeroEditor::Purchase() {
  PlayerData& player = SaveMaster::playerData();
  player.AddHeroPurchased(_heroShown);
  // The count is read after the hero was added, so the statistic includes the new one.
  SaveMaster::statisticsData().SetAmountOfHeroesUnlocked(player.amountOfHeroesUnlocked());
  // Redrawing the same hero, now owned, swaps the purchase button for the select button.
  SetUI(_heroShown);
}

void HeroEditor::SetExtraInfoTabUI() {
  const PlayerData& player = SaveMaster::playerData();
  const int level = player.heroLevel();
  if (TextLocalizerUI* text = _heroLevelText.get()) {
    text->SetLocalisedString(LocalisedString("id_hero_level_amt", static_cast<float>(level)));
  }
  if (TextLocalizerUI* text = _extraInfoText.get()) {
    text->SetLocalisedString(
        LocalisedString("id_extra_hero_info", static_cast<float>(GlobalSettingsSO::MAX_HERO_LEVEL)));
  }
  if (engine::Text* exp = _expText.get()) {
    const bool top = level >= GlobalSettingsSO::MAX_HERO_LEVEL;
    const int need = top ? player.GetHeroExpToMaxLevel() : player.GetHeroExpToNextLevel();
    // At the top level both numbers are the experience needed to reach it, so the text reads as
    // complete. Below it, 40 experience with 100 needed reads "EXP: 40/100".
    const int have = top ? need : player.heroExp();
    exp->SetText("EXP: " + std::to_string(have) + "/" + std::to_string(need));
  }
  if (UpgradeResultDisplay* life = _lifePointsUpgradeDisplay.get()) {
    life->SetUI(level, std::span<const int>(GlobalSettingsSO::HERO_LIFE_POINTS));
  }
}

void HeroEditor::ShowExtraInfoTab() {
  // Filled before the tab is activated, so it does not appear with old values.
  SetExtraInfoTabUI();
  if (engine::GameObject* tab = _heroSelectionTab.get()) tab->SetActive(false);
  if (engine::GameObject* tab = _extraInfoTab.get()) tab->SetActive(true);
}

void HeroEditor::ShowHeroSelectionTab() {
  if (engine::GameObject* tab = _extraInfoTab.get()) tab->SetActive(false);
  if (engine::GameObject* tab = _heroSelectionTab.get()) tab->SetActive(true);
}

void HeroEditor::ShowOrHide() {
  engine::GameObject* ui = _UI.get();
  if (isShown()) {
    // From here isShown is false although the panel may still be fading, so a call during the fade
    // takes the opening path.
    if (ui != nullptr) ui->SetActive(false);
    // The stored item is null until the screen has been opened through here once, and then there
    // is nothing to put back.
    if (Resource* resource = _goldResource.get(); resource != nullptr && _previousResourceItemShown != nullptr) {
      resource->ChangeItemSO(_previousResourceItemShown);
    }
    if (engine::GameObject* question = _questionMarkButton.get()) question->SetActive(_questionMarkButtonWasActive);
    if (PalaceTab* palace = _palaceTab.get()) palace->UpdateRequirementsUI();
    FadePanel* panel = fadePanel();
    // The fade needs the panel's image; without one the screen is hidden directly.
    if (panel != nullptr && panel->image() != nullptr) {
      panel->Brighten();  // its end closes the screen
    } else {
      Hide();
    }
    return;
  }
  if (ui != nullptr) ui->SetActive(true);
  if (Resource* resource = _goldResource.get()) {
    // Remembered before the change to feathers; the other way round, closing would restore
    // feathers.
    _previousResourceItemShown = resource->resourceItem();
    resource->ChangeItemSO(SOLibrary::feathers());
  }
  if (engine::GameObject* question = _questionMarkButton.get()) {
    // The button may already have been hidden, so its state is recorded and closing does not show
    // it by mistake.
    _questionMarkButtonWasActive = question->activeSelf();
    question->SetActive(false);
  }
  // The details tab may have been left open last time, and the level or experience may have
  // changed since.
  if (engine::GameObject* tab = _extraInfoTab.get(); tab != nullptr && tab->activeSelf()) SetExtraInfoTabUI();
  // Reopens on the hero viewed last, even one that is not owned, and refreshes the buttons against
  // the current save.
  SetUI(_heroShown);
  Show();
}

}  // namespace vestrel
