/*
 * Shows one card's saved progress and lets the player act on it. Setup has to run first to hand
 * over the widgets; Show then picks the card by name and opens the upgrade tab. Actions go through
 * CardEditorRules, which works on the saved progress, and the widgets are then redrawn from that
 * progress. The editor itself remembers only the card's name, the number of souls picked, the
 * limit on them and the effect button last clicked.
 */
#include "game/ui/establishments/CardEditor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cardprogress/CardEditorRules.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/establishments/BuildingsUi.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {
namespace {

// May be null, so callers test the result before using it; they look it up again on each call
// instead of storing it.
CardProgressData* ProgressOf(const std::string& name) { return SaveMaster::playerData().GetCardProgressData(name); }

// A missing item counts as zero owned, so the texts below can be built without a check of their
// own.
int Owned(const ItemSO* item) { return item != nullptr ? SaveMaster::inventory().GetItemAmount(*item) : 0; }

}  // namespace

void CardEditor::Setup(const Parts& parts) {
  _card = parts.card;
  _title = parts.title;
  _upgradeTab = parts.upgradeTab;
  _effectsTab = parts.effectsTab;
  _upgradeTabButton = parts.upgradeTabButton;
  _effectsTabButton = parts.effectsTabButton;
  _requirements = parts.requirements;
  _upgradeButton = parts.upgradeButton;
  _soulsRow = parts.soulsRow;
  _soulsText = parts.soulsText;
  _soulsMinus = parts.soulsMinus;
  _soulsPlus = parts.soulsPlus;
  _soulsAdd = parts.soulsAdd;
  _effectButtons.assign(parts.effectButtons.begin(), parts.effectButtons.end());
  _effectTexts.assign(parts.effectTexts.begin(), parts.effectTexts.end());
  _effectIndexes = parts.effectIndexes;
  _buyEffect = parts.buyEffect;
  _selectEffect = parts.selectEffect;
  // The price is read once, here, and not on later redraws. The callback captures this, so the
  // editor must still exist whenever the button fires it.
  if (PurchaseButton* buy = _buyEffect.get()) {
    const auto* settings = SOLibrary::vestrelCardSettings();
    buy->SetUI(SOLibrary::feathers(), settings != nullptr ? settings->cardEffectPrice() : 0);
    buy->OnPurchaseClicked = [this] { PurchaseEffect(); };
  }
}

// The selection is cleared so souls picked for the previous card do not carry over. The name has
// to be set first, because both calls below find the progress by it.
void CardEditor::Show(const std::string& cardName) {
  _cardName = cardName;
  _soulsSelected = 0;
  RefreshCard();
  ShowTab(0);
}

void CardEditor::RefreshCard() {
  CardProgressData* progress = ProgressOf(_cardName);
  if (progress == nullptr) return;
  if (VestrelCardFace* card = _card.get()) card->SetNewCardData(progress->ToCardData());
  if (engine::Text* title = _title.get()) {
    // A card without a CardSO is titled with its raw name instead of a translated one.
    const CardSO* card = SOLibrary::GetCardSO(_cardName);
    title->SetText((card != nullptr ? BuildingsUi::Tr(card->cardName()) : _cardName) + "   " +
                   BuildingsUi::Tr(LocalisedString("id_level_amt", static_cast<float>(progress->level()))));
  }
}

// Index 0 is the upgrade tab and any other value the effects tab. Both tab buttons need an Image
// on their own object, as it is recoloured without a check.
void CardEditor::ShowTab(int index) {
  if (engine::GameObject* tab = _upgradeTab.get()) tab->SetActive(index == 0);
  if (engine::GameObject* tab = _effectsTab.get()) tab->SetActive(index != 0);
  const engine::Color on = ColorPalette::orangeColor();
  const engine::Color off{0.2f, 0.29f, 0.37f, 1.0f};
  if (engine::Button* b = _upgradeTabButton.get()) b->gameObject().GetComponent<engine::Image>()->SetColor(index == 0 ? on : off);
  if (engine::Button* b = _effectsTabButton.get()) b->gameObject().GetComponent<engine::Image>()->SetColor(index != 0 ? on : off);
  if (index == 0) {
    SetUpgradeTabUI();
    return;
  }
  // Opens on the card's chosen effect.
  const CardProgressData* progress = ProgressOf(_cardName);
  // Stays at the first button when no entry matches. With indexes {-1, 0, 1} and effect 1 chosen,
  // button becomes 2.
  int button = 0;
  for (std::size_t i = 0; i < _effectIndexes.size(); ++i) {
    if (progress != nullptr && _effectIndexes[i] == progress->selectedEffectMaterialIndex()) button = static_cast<int>(i);
  }
  SetCustomizeTabUI(button);
}

void CardEditor::SetUpgradeTabUI() {
  CardProgressData* progress = ProgressOf(_cardName);
  if (progress == nullptr) return;
  const auto state = CardEditorRules::Evaluate(*progress);
  _maxSoulsToBeAdded = state.maxSoulsToBeAdded;
  // The limit may have dropped since the souls were picked, so the selection is cut down before
  // any text or button uses it: 4 picked with a new limit of 2 becomes 2.
  _soulsSelected = std::min(_soulsSelected, _maxSoulsToBeAdded);
  if (engine::Text* text = _requirements.get()) {
    if (state.atMaximum) {
      text->SetText(BuildingsUi::Tr("id_max_level_reached"));
    } else {
      text->SetText(BuildingsUi::Tr("id_card_copies") + "  " + BuildingsUi::Requirement(progress->copiesOwned(), state.copiesNeeded) +
                    "\n" + BuildingsUi::NameOf(SOLibrary::gold()) + "  " +
                    BuildingsUi::Requirement(Owned(SOLibrary::gold()), state.goldNeeded));
    }
  }
  if (engine::Button* button = _upgradeButton.get()) button->SetInteractable(state.canUpgrade);
  if (engine::GameObject* row = _soulsRow.get()) row->SetActive(_maxSoulsToBeAdded > 0);
  const CardSO* card = SOLibrary::GetCardSO(_cardName);
  const ItemSO* soul = card != nullptr ? CardEditorRules::SoulItemOf(*card) : nullptr;
  if (engine::Text* text = _soulsText.get()) {
    // The number in brackets is what would remain after adding: 10 owned with 3 picked out of at
    // most 5 reads "3 / 5  (7)" after the soul's name.
    text->SetText(BuildingsUi::NameOf(soul) + "  " + std::to_string(_soulsSelected) + " / " + std::to_string(_maxSoulsToBeAdded) +
                  "  (" + std::to_string(Owned(soul) - _soulsSelected) + ")");
  }
  if (engine::Button* b = _soulsMinus.get()) b->SetInteractable(_soulsSelected > 0);
  if (engine::Button* b = _soulsPlus.get()) b->SetInteractable(_soulsSelected < _maxSoulsToBeAdded);
  if (engine::Button* b = _soulsAdd.get()) b->SetInteractable(_soulsSelected > 0);
}

// The rules decide whether the upgrade happens, and a refusal leaves the screen as it was. After a
// success both the requirements and the title's level are redrawn.
void CardEditor::UpgradeCard() {
  CardProgressData* progress = ProgressOf(_cardName);
  if (progress == nullptr || CardEditorRules::UpgradeCard(*progress) != CardEditorRules::Refusal::None) return;
  SetUpgradeTabUI();
  RefreshCard();
}

// Bounded by the limit from the last redraw; the redraw that follows works the limit out again and
// clamps once more.
void CardEditor::IncreaseSouls() {
  if (_soulsSelected < _maxSoulsToBeAdded) ++_soulsSelected;
  SetUpgradeTabUI();
}

void CardEditor::DecreaseSouls() {
  if (_soulsSelected > 0) --_soulsSelected;
  SetUpgradeTabUI();
}

void CardEditor::AddSouls() {
  CardProgressData* progress = ProgressOf(_cardName);
  if (progress == nullptr || _soulsSelected <= 0) return;
  CardEditorRules::AddSouls(*progress, _soulsSelected);
  // Cleared before the redraw, so the counter restarts at 0 and the add button is disabled until
  // souls are picked again.
  _soulsSelected = 0;
  SetUpgradeTabUI();
  RefreshCard();
}

// Takes a position in _effectIndexes, not an effect index. A position out of range is ignored, so
// _clickedButton keeps its earlier value.
void CardEditor::SetCustomizeTabUI(int button) {
  const CardProgressData* progress = ProgressOf(_cardName);
  if (progress == nullptr || button < 0 || button >= static_cast<int>(_effectIndexes.size())) return;
  _clickedButton = button;
  // Buttons and indexes are paired by position, and the loop stops at the shorter list. The texts
  // may be fewer still, hence the separate check below.
  for (std::size_t i = 0; i < _effectButtons.size() && i < _effectIndexes.size(); ++i) {
    const int index = _effectIndexes[i];
    const bool owned = progress->GetIsEffectPurchased(index);
    const bool selected = index == progress->selectedEffectMaterialIndex();
    const bool clicked = static_cast<int>(i) == button;
    if (engine::Button* b = _effectButtons[i].get()) {
      b->gameObject().GetComponent<engine::Image>()->SetColor(
          clicked ? ColorPalette::orangeColor() : (owned ? engine::Color{0.16f, 0.5f, 0.73f, 1.0f} : engine::Color{0.25f, 0.27f, 0.3f, 1.0f}));
    }
    if (engine::Text* t = i < _effectTexts.size() ? _effectTexts[i].get() : nullptr) {
      // A negative index is the option without an effect; the others are numbered from one, so
      // index 0 is shown as 1.
      std::string caption = index < 0 ? BuildingsUi::Tr("id_effect_none") : BuildingsUi::Tr(LocalisedString("id_effect_amt", static_cast<float>(index + 1)));
      if (selected) caption += "  *";
      if (!owned) {
        caption += '\n';
        caption += BuildingsUi::Tr("id_effect_locked");
      }
      t->SetText(caption);
    }
  }
  const int index = _effectIndexes[static_cast<std::size_t>(button)];
  const bool owned = progress->GetIsEffectPurchased(index);
  // At most one of the two buttons shows: buy for an effect not owned, select for one owned but
  // not chosen, and neither for the chosen one when it is owned.
  if (PurchaseButton* buy = _buyEffect.get()) buy->gameObject().SetActive(!owned);
  if (engine::Button* select = _selectEffect.get()) {
    select->gameObject().SetActive(owned && index != progress->selectedEffectMaterialIndex());
  }
  if (VestrelCardFace* card = _card.get()) {
    const auto* settings = SOLibrary::vestrelCardSettings();
    // The clicked effect is put on the card whether or not it is owned, so it can be seen before
    // buying.
    if (settings != nullptr) card->SetEffectMaterial(settings->GetEffectMaterial(index, true));
  }
}

void CardEditor::SelectEffect() {
  CardProgressData* progress = ProgressOf(_cardName);
  if (progress == nullptr) return;
  // Turns the clicked position back into the effect index that the rules expect.
  CardEditorRules::SelectEffect(*progress, _effectIndexes[static_cast<std::size_t>(_clickedButton)]);
  SetCustomizeTabUI(_clickedButton);
  RefreshCard();
}

void CardEditor::PurchaseEffect() {
  // The purchase button has taken the feathers already.
  CardProgressData* progress = ProgressOf(_cardName);
  if (progress == nullptr) return;
  CardEditorRules::GrantEffect(*progress, _effectIndexes[static_cast<std::size_t>(_clickedButton)]);
  // Buying does not call SelectEffect. This redraw swaps the buy button for the select button once
  // the effect is owned and not yet chosen.
  SetCustomizeTabUI(_clickedButton);
}

}  // namespace vestrel
