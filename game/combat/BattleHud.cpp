/*
 * Subscribes to the hit, healing and refusal events of cards, portraits and sides, and turns them
 * into floating numbers or a refusal text. WatchCard and WatchAvatar fix the object the numbers
 * rise over when they are called, while the refusal text is looked up when a refusal arrives.
 * Sides are remembered so that OnDestroy can unsubscribe from them.
 */
#include "game/combat/BattleHud.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/combat/ActionNotPossibleText.h"
#include "game/combat/CardController.h"
#include "game/combat/DamageTextDisplayer.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/VestrelCard.h"

namespace vestrel {

// The whole text must be a number: "12" and "-5" pass, while "+5", " 5" and "12a" fail. On "12a"
// value has already become 12, so use it only after a true result.
bool BattleHud::ParseNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [at, error] = std::from_chars(begin, end, value);
  return error == std::errc{} && at == end;
}

void BattleHud::Setup(ActionNotPossibleText* actionNotPossibleText) {
  _actionNotPossibleText = engine::Ref<ActionNotPossibleText>(actionNotPossibleText);
}

void BattleHud::WatchCard(VestrelCard& card, engine::GameObject* target) {
  engine::Ref<engine::GameObject> over(target != nullptr ? target : &card.gameObject());
  card.DamageShown.Add(this, [over](ShownHit hit) {
    if (hit.missed) {
      DamageTextDisplayer::ShowDamageText(MISS_TEXT, over.get(), false);
    } else {
      DamageTextDisplayer::ShowDamageText(hit.amount, over.get(), false);
    }
  });
  card.HealingShown.Add(this, [over](int amount) { DamageTextDisplayer::ShowHealingText(amount, over.get(), false); });
}

void BattleHud::WatchAvatar(HeroAvatar& avatar, engine::GameObject* target) {
  engine::Ref<engine::GameObject> over(target != nullptr ? target : &avatar.gameObject());
  // The portrait's hit shows as its own text ("-5"); it never takes a later hit into its number.
  avatar.DamageShown.Add(this, [over](int amount) {
    DamageTextDisplayer::ShowDamageText(fmt::format("-{}", amount), over.get(), false);
  });
}

void BattleHud::WatchSide(CardController& side) {
  _sides.emplace_back(&side);
  // The text is read at refusal time, so Setup may come after WatchSide; until then a refusal
  // shows nothing.
  side.ActionNotPossible.Add(this, [this](ActionNotPossibleReason reason) {
    if (ActionNotPossibleText* text = _actionNotPossibleText.get()) text->Show(reason);
  });
}

}  // namespace vestrel

namespace vestrel {

void BattleHud::OnDestroy() {
  // The refusal handler captures this HUD and must not outlive it. A side whose reference yields
  // null is skipped.
  for (auto& ref : _sides) {
    if (CardController* side = ref.get()) side->ActionNotPossible.Remove(this);
  }
}

}  // namespace vestrel
