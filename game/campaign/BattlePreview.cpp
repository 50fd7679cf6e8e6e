/*
 * Builds one popup up front, hidden, and refills the same widgets for each battle it previews.
 * Build creates the widgets and keeps engine::Ref handles to those that change later; Show writes
 * the title, stars, opponent, cards and rewards into them. The deck picker reports a changed
 * selection back, which updates the fight button and the hint below the picker. A press on that
 * button goes through BattleButtonClicked, which hands the deck number to whatever the owner
 * assigned to StartBattle. Closing just deactivates the root, so the widgets and that listener
 * stay for the next Show.
 */
#include "game/campaign/BattlePreview.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/campaign/ModeViews.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/EnemyData.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/RewardsPreview.h"
#include "game/ui/general/SimpleHeroDisplay.h"
#include "game/ui/general/StarIcon.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using V = ModeViews;

// The component has to sit on the root before Build runs, because Build takes its root from
// gameObject(). The root is switched off last, once the whole tree exists.
BattlePreview* BattlePreview::Create(GameObject* parent, bool withStars, const char* deckKey, DeckSelectionDisplay* deckList) {
  GameObject* root = V::Stretched(parent, "Battle Preview");
  auto* popup = root->AddComponent<BattlePreview>();
  popup->Build(withStars, deckKey, deckList);
  root->SetActive(false);
  return popup;
}

// Meant to run once per popup: it appends to _stars and _cards and adds children to the root, so a
// second run would double them.
void BattlePreview::Build(bool withStars, const char* deckKey, DeckSelectionDisplay* deckList) {
  GameObject* root = &gameObject();
  _root = engine::Ref<GameObject>(root);
  // The button callbacks below hold this handle instead of a bare this and test it on each call,
  // so a press that arrives after the component is gone does nothing.
  engine::Ref<BattlePreview> self(this);
  // Made before the body, so the body lies over it and a press beside the body closes the popup.
  V::MakeButton(V::Stretched(root, "Backdrop"), Color{0.0f, 0.0f, 0.0f, 0.7f}, [self] {
    if (BattlePreview* p = self.get()) p->Close();
  });
  GameObject* body = V::Place(root, "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1500.0f});
  V::Fill(body, V::PANEL, true);
  _title = engine::Ref<TextLocalizerUI>(
      V::Localised(V::Place(body, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 100.0f}), LocalisedString(), 64.0f, V::INK));
  GameObject* stars = V::Place(body, "Stars", {0.5f, 1.0f}, {0.0f, -175.0f}, {360.0f, 90.0f});
  _starsRow = engine::Ref<GameObject>(stars);
  for (int i = 0; i < 3; ++i) {
    // Offsets from the row's middle: (i - 1) * 110 gives -110, 0 and 110 for the three stars.
    GameObject* star = V::Place(stars, "Star " + std::to_string(i + 1), {0.5f, 0.5f}, {(i - 1) * 110.0f, 0.0f}, {80.0f, 80.0f});
    GameObject* empty = V::Stretched(star, "Empty");
    V::Fill(empty, V::LOCKED);
    GameObject* filled = V::Stretched(star, "Filled");
    V::Fill(filled, V::GOLD);
    auto* icon = star->AddComponent<StarIcon>();
    icon->Setup(empty, filled);
    _stars.emplace_back(icon);
  }
  // This is just the starting state; Show sets the row again from whether it was given stars.
  stars->SetActive(withStars);

  // The opponent: portrait with its level, name and power.
  GameObject* portrait = V::Place(body, "Opponent Hero", {0.5f, 1.0f}, {-250.0f, -370.0f}, {260.0f, 260.0f});
  V::Fill(portrait, V::DARK);
  engine::Image* heroImage = V::Picture(V::Stretched(portrait, "Picture"), "");
  GameObject* levelBadge = V::Place(portrait, "Level", {0.5f, 0.0f}, {0.0f, 0.0f}, {120.0f, 64.0f});
  V::Fill(levelBadge, V::ACCENT);
  engine::Text* heroLevel = V::Label(levelBadge, 40.0f, Color::White());
  auto* hero = portrait->AddComponent<SimpleHeroDisplay>();
  hero->Setup(heroImage, heroLevel);
  _hero = engine::Ref<SimpleHeroDisplay>(hero);
  _heroText = engine::Ref<engine::Text>(
      V::Label(V::Place(body, "Opponent Name", {0.5f, 1.0f}, {140.0f, -320.0f}, {500.0f, 80.0f}), 48.0f, V::INK));
  GameObject* power = V::Place(body, "Power", {0.5f, 1.0f}, {140.0f, -420.0f}, {500.0f, 80.0f});
  V::Localised(V::Place(power, "Caption", {0.0f, 0.5f}, {120.0f, 0.0f}, {240.0f, 80.0f}), LocalisedString("id_power"), 40.0f,
               V::INK);
  _powerText = engine::Ref<engine::Text>(V::Label(V::Place(power, "Amount", {1.0f, 0.5f}, {-120.0f, 0.0f}, {240.0f, 80.0f}),
                                                  52.0f, V::ACCENT));

  // The opponent's cards, a sideways row.
  GameObject* view = V::Place(body, "Opponent Cards", {0.5f, 1.0f}, {0.0f, -680.0f}, {900.0f, 240.0f});
  V::Fill(view, HexColor("#E3D3B5"), true);
  view->AddComponent<engine::RectMask>();
  // Twenty tiles at a pitch of 150 make the row 3000 wide, against 900 for the masked view it
  // slides behind.
  GameObject* content = V::Place(view, "Cards", {0.0f, 0.5f}, {0.0f, 0.0f}, {CARD_TILES * 150.0f, 230.0f});
  // With the pivot on the left edge, an anchored position of zero lines the row's start up with
  // the left edge of the view. Show relies on this to rewind the row.
  content->rectTransform()->SetPivot({0.0f, 0.5f});
  _cardsContent = engine::Ref<GameObject>(content);
  for (int i = 0; i < CARD_TILES; ++i) {
    // Tile centres run from 75 to 75 + 19 * 150 = 2925; at 140 wide this leaves 10 between
    // neighbours and 5 at both ends of the 3000 row.
    GameObject* tile = V::Place(content, "Card " + std::to_string(i + 1), {0.0f, 0.5f}, {75.0f + i * 150.0f, 0.0f},
                                {140.0f, 210.0f});
    V::Fill(tile, V::DARK);
    engine::Image* art = V::Picture(V::Place(tile, "Art", {0.5f, 0.5f}, {0.0f, 15.0f}, {130.0f, 170.0f}), "", false);
    GameObject* badge = V::Place(tile, "Level", {0.5f, 0.0f}, {0.0f, 22.0f}, {90.0f, 44.0f});
    V::Fill(badge, V::GOLD);
    engine::Text* level = V::Label(badge, 32.0f, V::INK);
    _cards.push_back({engine::Ref<GameObject>(tile), engine::Ref<engine::Image>(art), engine::Ref<engine::Text>(level)});
  }
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->SetAxis(engine::ScrollView::Axis::Horizontal);
  scroll->SetContent(content->rectTransform());

  V::Localised(V::Place(body, "Rewards Title", {0.5f, 1.0f}, {0.0f, -860.0f}, {900.0f, 70.0f}), LocalisedString("id_rewards"),
               44.0f, V::INK);
  GameObject* rewards = V::Place(body, "Rewards", {0.5f, 1.0f}, {0.0f, -990.0f}, {900.0f, 170.0f});
  _rewards = engine::Ref<RewardsPreview>(V::MakeRewardsRow(rewards, REWARD_BOXES, 150.0f));

  DeckSelector* picker = V::MakeDeckPicker(body, {0.0f, -400.0f}, deckKey, deckList);
  _deckSelector = engine::Ref<DeckSelector>(picker);
  GameObject* hint = V::Place(body, "Hint", {0.5f, 0.5f}, {0.0f, -480.0f}, {900.0f, 50.0f});
  V::Localised(hint, LocalisedString("id_deck_needs_20"), 34.0f, HexColor("#C0392B"));
  _hint = engine::Ref<GameObject>(hint);
  _battleButton = engine::Ref<TextButton>(V::MakeTextButton(body, BATTLE_BUTTON, LocalisedString("id_fight"), {0.5f, 0.0f},
                                                            {170.0f, 110.0f}, {440.0f, 140.0f}, V::GREEN, [self] {
    if (BattlePreview* p = self.get()) p->BattleButtonClicked();
  }));
  V::MakeTextButton(body, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {-290.0f, 110.0f}, {300.0f, 140.0f}, V::DARK,
                    [self] { if (BattlePreview* p = self.get()) p->Close(); });
  Setup(nullptr);
}

// Does nothing once the root is gone. Each widget is checked on its own, so a lost one is skipped
// and the rest are still filled.
void BattlePreview::Show(const LocalisedString& title, std::optional<std::array<bool, 3>> stars,
                         const std::vector<ItemData>& rewards, const EnemyData& enemyData) {
  GameObject* root = _root.get();
  if (root == nullptr) return;
  root->SetActive(true);
  engine::Ref<BattlePreview> self(this);
  if (DeckSelector* picker = _deckSelector.get()) {
    // Assigned anew at each Show, replacing the previous callback rather than adding to it, and
    // set before UpdateUI so that a change reported during that call is already heard.
    picker->SelectedDeckUpdated = [self] { if (BattlePreview* p = self.get()) p->SetBattleButtonInteractable(); };
    picker->UpdateUI();
  }
  // Called directly as well, so button and hint match the current deck even if the picker reported
  // no change.
  SetBattleButtonInteractable();
  if (TextLocalizerUI* text = _title.get()) text->SetLocalisedString(title);
  if (GameObject* row = _starsRow.get()) row->SetActive(stars.has_value());
  if (stars) {
    // Build makes exactly three stars, which keeps i inside the array of three conditions.
    for (std::size_t i = 0; i < _stars.size(); ++i) {
      if (StarIcon* star = _stars[i].get()) star->SetFilled((*stars)[i]);
    }
  }
  // The hero may be null: the name is then left blank, and the hero display receives the null
  // along with the level.
  const HeroSO* hero = enemyData.GetHero();
  if (SimpleHeroDisplay* display = _hero.get()) display->SetUI(hero, enemyData.heroLevel());
  if (engine::Text* name = _heroText.get()) name->SetText(hero != nullptr ? hero->heroName() : std::string());
  // Kept in a field so that powerShown() can answer without reading the text widget.
  _powerShown = Utilities::GetPower(enemyData.cards());
  if (engine::Text* power = _powerText.get()) power->SetText(std::to_string(_powerShown));
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    // Tiles are reused, so the spare ones must be hidden again: for 8 cards, tiles 0 to 7 show and
    // 8 to 19 go dark. Cards past the twentieth get no tile, though the power above was computed
    // from the full list.
    const bool used = i < enemyData.cards().size();
    if (GameObject* tile = _cards[i].tile.get()) tile->SetActive(used);
    if (!used) continue;
    const CardData& card = enemyData.cards()[i];
    const CardSO* definition = card.cardSO();
    if (engine::Image* art = _cards[i].art.get()) art->SetTexturePath(definition != nullptr ? definition->artwork() : "");
    if (engine::Text* level = _cards[i].level.get()) level->SetText(fmt::format("{}", card.level()));
  }
  // The popup may have been left scrolled sideways by the previous opponent, so the row starts
  // again at its first card.
  if (GameObject* content = _cardsContent.get()) content->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
  _rewardsShown = rewards;
  if (RewardsPreview* preview = _rewards.get()) preview->SetRewards(rewards, true);
}

void BattlePreview::Close() {
  if (GameObject* root = _root.get()) root->SetActive(false);
}

// A lost root counts as not shown.
bool BattlePreview::shown() const {
  const GameObject* root = _root.get();
  return root != nullptr && root->activeSelf();
}

// Button and hint are set from one value, so the hint is visible exactly when the button is
// disabled. A missing picker counts as an invalid deck.
void BattlePreview::SetBattleButtonInteractable() {
  const bool valid = _deckSelector.get() != nullptr && _deckSelector->deckIsValid();
  if (TextButton* button = _battleButton.get()) button->SetInteractable(valid);
  if (GameObject* hint = _hint.get()) hint->SetActive(!valid);
}

// Works the answer out from the picker again instead of asking the button, so it does not depend
// on when the button was last updated.
bool BattlePreview::battleButtonInteractable() const {
  return _deckSelector.get() != nullptr && _deckSelector->deckIsValid();
}

// The deck is tested again here because the method is public and can be called without going
// through the button. The popup is not closed; what follows is up to the listener.
void BattlePreview::BattleButtonClicked() {
  DeckSelector* picker = _deckSelector.get();
  if (picker == nullptr || !picker->deckIsValid()) return;
  StartBattle.Invoke(picker->deckNrSelected());
}

}  // namespace vestrel
