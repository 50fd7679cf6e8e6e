/*
 * Decides and carries out what the card editor can do to a card: level it up, turn souls into
 * copies, and buy or select effects. Evaluate works out the requirements without changing
 * anything, and UpgradeCard and AddSouls call it again themselves, so they do not depend on
 * numbers the screen worked out earlier. The changing methods answer with a Refusal, where None
 * means success. Those that take gold, souls or feathers hold a SaveMaster::AtomicChange from
 * before the payment until they return.
 */
#include "game/cardprogress/CardEditorRules.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

// The soul kind follows the card's rarity. The result can be null, and callers treat that as
// owning no souls.
const ItemSO* CardEditorRules::SoulItemOf(const CardSO& card) {
  switch (card.rarity()) {
    case Rarity::Common: return SOLibrary::commonSoul();
    case Rarity::Rare: return SOLibrary::rareSoul();
    case Rarity::Legendary: return SOLibrary::legendarySoul();
  }
  return nullptr;
}

// A card missing from the library is reported as at maximum, with the other fields left at their
// defaults. Callers that need to tell the two apart look the card up first, as UpgradeCard and
// AddSouls do. Both the card's own maximum and the global limit end the upgrades, whichever is
// lower.
CardEditorRules::UpgradeState CardEditorRules::Evaluate(const CardProgressData& progress) {
  UpgradeState state;
  const CardSO* card = SOLibrary::GetCardSO(progress.objectName());
  const int level = progress.level();
  if (card == nullptr || level >= card->maxLevel() || level >= GlobalSettingsSO::MAX_UPGRADEABLE_CARD_LEVEL) {
    state.atMaximum = true;
    return state;
  }
  state.goldNeeded = GlobalSettingsSO::GoldNeededToLevelUp(level);
  state.copiesNeeded = GlobalSettingsSO::CopiesNeededToLevelUp(level);
  const Inventory& inventory = SaveMaster::inventory();
  const ItemSO* gold = SOLibrary::gold();
  const int goldOwned = gold != nullptr ? inventory.GetItemAmount(*gold) : 0;
  state.goldMet = goldOwned >= state.goldNeeded;
  state.copiesMet = progress.copiesOwned() >= state.copiesNeeded;
  // A locked card is unlocked by a copy arriving, never in the editor.
  state.canUpgrade = level > 0 && state.goldMet && state.copiesMet;
  const ItemSO* soul = SoulItemOf(*card);
  const int soulsOwned = soul != nullptr ? inventory.GetItemAmount(*soul) : 0;
  // Souls only fill the gap to the next level. With 10 copies needed and 7 owned, 5 souls give a
  // limit of 3, while 2 souls give 2; with 12 copies owned the gap is negative and the limit is 0.
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  state.maxSoulsToBeAdded = std::clamp(state.copiesNeeded - progress.copiesOwned(), 0, std::max(soulsOwned, 0));
  return state;
}

CardEditorRules::Refusal CardEditorRules::UpgradeCard(CardProgressData& progress) {
  if (SOLibrary::GetCardSO(progress.objectName()) == nullptr) return Refusal::UnknownCard;
  const UpgradeState state = Evaluate(progress);
  if (state.atMaximum) return Refusal::AtMaximum;
  // A locked card at level 0 is also answered with NotEnoughCopies, even if its copies would
  // suffice. Copies are tested before gold, so a card short of both reports the copies.
  if (!state.copiesMet || progress.level() <= 0) return Refusal::NotEnoughCopies;
  if (!state.goldMet) return Refusal::NotEnoughGold;
  SaveMaster::AtomicChange upgrade;
  // Runs before Upgrade, so AddHeroExp sees the card at the level it is leaving.
  SaveMaster::playerData().AddHeroExp(progress);
  if (state.goldNeeded > 0 && !SaveMaster::inventory().RemoveGold(state.goldNeeded)) return Refusal::NotEnoughGold;
  progress.Upgrade();
  return Refusal::None;
}

CardEditorRules::Refusal CardEditorRules::AddSouls(CardProgressData& progress, int amount) {
  const CardSO* card = SOLibrary::GetCardSO(progress.objectName());
  if (card == nullptr) return Refusal::UnknownCard;
  const UpgradeState state = Evaluate(progress);
  if (state.atMaximum) return Refusal::AtMaximum;
  const ItemSO* soul = SoulItemOf(*card);
  // The limit already accounts for the souls owned and the copies still needed, so a single
  // comparison covers both. Zero and negative amounts are refused too, which keeps RemoveItem and
  // AddCopiesOwned to positive numbers.
  if (soul == nullptr || amount <= 0 || amount > state.maxSoulsToBeAdded) {
    spdlog::warn("CardEditorRules: {} souls cannot go into {} (at most {})", amount, progress.objectName(),
                 state.maxSoulsToBeAdded);
    return Refusal::NotEnoughSouls;
  }
  SaveMaster::AtomicChange souls;
  if (!SaveMaster::inventory().RemoveItem(ItemData(*soul, amount))) return Refusal::NotEnoughSouls;
  // One soul becomes one copy. The level does not change here; that takes a separate UpgradeCard
  // call.
  progress.AddCopiesOwned(amount);
  return Refusal::None;
}

// Marks the effect as owned without charging for it. BuyEffect ends here once the feathers are
// paid.
CardEditorRules::Refusal CardEditorRules::GrantEffect(CardProgressData& progress, int materialIndex) {
  if (materialIndex < 0 || materialIndex >= CardProgressData::AMOUNT_OF_EFFECTS) return Refusal::NoSuchEffect;
  progress.SetIsEffectPurchased(materialIndex);
  return Refusal::None;
}

CardEditorRules::Refusal CardEditorRules::BuyEffect(CardProgressData& progress, int materialIndex) {
  if (materialIndex < 0 || materialIndex >= CardProgressData::AMOUNT_OF_EFFECTS) return Refusal::NoSuchEffect;
  // Buying an owned effect counts as success and costs nothing, so a repeated call does not charge
  // twice.
  if (progress.GetIsEffectPurchased(materialIndex)) return Refusal::None;
  const ItemSO* feathers = SOLibrary::feathers();
  const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings();
  // Missing feathers or settings leave no price to check, so the purchase is refused with the same
  // answer as an empty purse.
  if (feathers == nullptr || settings == nullptr) return Refusal::NotEnoughFeathers;
  const int price = settings->cardEffectPrice();
  if (SaveMaster::inventory().GetItemAmount(*feathers) < price) return Refusal::NotEnoughFeathers;
  SaveMaster::AtomicChange purchase;
  if (price > 0 && !SaveMaster::inventory().RemoveItem(ItemData(*feathers, price))) return Refusal::NotEnoughFeathers;
  return GrantEffect(progress, materialIndex);
}

// Unlike buying, the range check here also lets -1 through; the ownership test that follows
// decides whether it may be selected. Selecting does not buy: an effect not yet owned answers
// NotOwned and the earlier selection stays.
CardEditorRules::Refusal CardEditorRules::SelectEffect(CardProgressData& progress, int materialIndex) {
  if (materialIndex < -1 || materialIndex >= CardProgressData::AMOUNT_OF_EFFECTS) return Refusal::NoSuchEffect;
  if (!progress.GetIsEffectPurchased(materialIndex)) return Refusal::NotOwned;
  progress.SetSelectedEffect(materialIndex);
  return Refusal::None;
}

}  // namespace vestrel
