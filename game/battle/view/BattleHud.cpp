/*
 * Shows floating numbers, refusals and the turn banner for a running battle. Build makes the root,
 * the refusal panel and the banner on a canvas; the Watch methods then register which views and
 * sides to follow. A raised event goes to Show, which asks Over for the view at the event's place
 * and passes the amount on to DamageTextDisplayer. Refusals skip that lookup and go from a side
 * straight to the refusal text. An event whose place matches no watched view draws nothing, so
 * views have to be registered before their numbers can appear.
 */
#include "game/battle/view/BattleHud.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/battle/view/ActionNotPossibleText.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/DamageTextDisplayer.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/battle/view/YourOpponentsTurnText.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

void BattleHud::Setup(ActionNotPossibleText* actionNotPossibleText) {
  _actionNotPossibleText = engine::Ref<ActionNotPossibleText>(actionNotPossibleText);
}

// Fills the card half of the entry and leaves the avatar half empty; WatchAvatar does the reverse.
// Over relies on this to tell the two kinds apart.
void BattleHud::WatchCard(VestrelCard& card, engine::GameObject* target) {
  _watched.push_back({engine::Ref<VestrelCard>(&card), {},
                      engine::Ref<engine::GameObject>(target != nullptr ? target : &card.gameObject())});
}

void BattleHud::WatchAvatar(HeroAvatar& avatar, engine::GameObject* target) {
  _watched.push_back({{}, engine::Ref<HeroAvatar>(&avatar),
                      engine::Ref<engine::GameObject>(target != nullptr ? target : &avatar.gameObject())});
}

void BattleHud::WatchSide(CardController& side) {
  _sides.emplace_back(&side);
  // This listener captures a bare this, unlike the one on the events below, so OnDestroy has to
  // remove it from each side still alive.
  side.ActionNotPossible.Add(this, [this](ActionNotPossibleReason reason) {
    if (ActionNotPossibleText* text = _actionNotPossibleText.get()) text->Show(reason);
  });
  // Both sides answer with the battle's one events object: listen once.
  BattleEvents& events = side.events();
  // Compares addresses only. A second side with the same events object returns here with its
  // refusal listener already added; without the check each hit would show its number twice.
  if (std::find(_heard.begin(), _heard.end(), &events) != _heard.end()) return;
  _heard.push_back(&events);
  // The events may outlive the HUD: the listener holds it weakly.
  events.Raised.Add(this, [self = engine::Ref<BattleHud>(this)](const BattleEvent& event) {
    if (BattleHud* hud = self.get()) hud->Show(event);
  });
}

// Returns the first match in the order of registration. Entries whose card or portrait has been
// destroyed have two empty references and are passed over. A card's place is worked out anew on
// each call, so a card that moved is found where it stands now.
engine::GameObject* BattleHud::Over(const BattlePlace& place) const {
  for (const Watched& watched : _watched) {
    if (const HeroAvatar* avatar = watched.avatar.get()) {
      const CardController* side = avatar->assignedCardController();
      if (place.pile == BattlePlace::Pile::Hero && side != nullptr && side->isPlayer() == place.player) {
        return watched.over.get();
      }
    } else if (const VestrelCard* card = watched.card.get()) {
      if (place.pile != BattlePlace::Pile::Hero && BattleEvents::PlaceOf(*card) == place) return watched.over.get();
    }
  }
  // Null is a normal answer, which Show takes as nothing to draw.
  return nullptr;
}

void BattleHud::Show(const BattleEvent& event) {
  if (event.kind != BattleEvent::Kind::CardDamaged && event.kind != BattleEvent::Kind::CardHealed) return;
  engine::GameObject* over = Over(event.place);
  if (over == nullptr) return;
  const bool hero = event.place.pile == BattlePlace::Pile::Hero;
  if (event.kind == BattleEvent::Kind::CardHealed) {
    // A portrait's gain shows through its own counters' animation, as before.
    if (!hero) DamageTextDisplayer::ShowHealingText(event.amount, over, false);
  } else if (hero) {
    // The portrait's hit shows as its own text ("-5"); it never takes a later hit into its number.
    DamageTextDisplayer::ShowDamageText(fmt::format("-{}", event.amount), over, false);
  } else if (event.hit == BattleEvent::Hit::Missed) {
    // Passed as text, so the amount of a missed hit on a card is not shown.
    DamageTextDisplayer::ShowDamageText(MISS_TEXT, over, false);
  } else {
    DamageTextDisplayer::ShowDamageText(event.amount, over, false);
  }
}

void BattleHud::OnDestroy() {
  for (auto& ref : _sides) {
    CardController* side = ref.get();
    // Sides may be destroyed before the HUD; their references are then empty.
    if (side == nullptr) continue;
    side->ActionNotPossible.Remove(this);
    // Only the owning side's events are surely still there.
    if (side->isPlayer()) side->events().Raised.Remove(this);
  }
}

BattleHud::Parts BattleHud::Build(engine::GameObject* canvas, const BattleSceneBuilder::Battle& battle) {
  using engine::Color;
  Parts parts;
  parts.root = ui_parts::Stretched(canvas, "HUD Root");
  // Above the row of the end-of-turn button, so the button never covers the reason.
  parts.refusal = ui_parts::Centre(parts.root, "Refusal", {0.0f, REFUSAL_Y}, {900.0f, 130.0f});
  // At 140 up and 130 high the panel spans 75 to 205, clear of the button row's -55 to 55.
  ui_parts::Fill(parts.refusal, Color{0.1f, 0.05f, 0.05f, 0.85f});
  auto* refusalGroup = parts.refusal->AddComponent<engine::CanvasGroup>();
  TextLocalizerUI* reason = ui_parts::LocalisedCaption(ui_parts::Centre(parts.refusal, "Reason", {}, {860.0f, 120.0f}),
                                                       {}, 46.0f, HexColor("#F5B7B1"));
  auto* refusal = parts.root->AddComponent<ActionNotPossibleText>();
  refusal->Setup(refusalGroup, reason);
  parts.hud = parts.root->AddComponent<BattleHud>();
  parts.hud->Setup(refusal);

  parts.banner = ui_parts::Centre(parts.root, "Turn Banner", {}, {1080.0f, 220.0f});
  engine::Image* gradient =
      ui_parts::Fill(ui_parts::Centre(parts.banner, "Gradient", {}, {1400.0f, 220.0f}), Color{0.0f, 0.0f, 0.0f, 0.0f});
  TextLocalizerUI* bannerText = ui_parts::LocalisedCaption(
      ui_parts::Centre(parts.banner, "Text", {}, {1000.0f, 200.0f}), {}, 96.0f, HexColor("#F9E79F"));
  // The banner component already exists from BattleSceneBuilder::Build; only here does it receive
  // something to draw on.
  battle.banner->SetupView(parts.banner, bannerText, gradient);
  return parts;
}

void BattleHud::Parts::KeepTextsOnTop() const {
  // The order counts: the refusal is moved last, so it ends up over the banner where the two
  // overlap.
  banner->SetAsLastSibling();
  refusal->SetAsLastSibling();
}

}  // namespace vestrel
