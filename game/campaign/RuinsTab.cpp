/*
 * Builds the ruins screen in code and redraws its two pages from the save data and the ruins'
 * rules. BuildTab adds the component, hands it the level manager and deck list through Setup, and
 * then runs Build, which needs both. Taps reach the tab's methods, which let RuinsManager change
 * the challenge level, the building or the battle, and then redraw the page concerned. Widgets are
 * held as Refs and tested before use, so a drawing method skips what is not there. While the tab
 * is enabled, the game clock refreshes the countdown and the fight button.
 */
#include "game/campaign/RuinsTab.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/campaign/ModeViews.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/RewardsPreview.h"
#include "game/ui/general/TextButton.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using V = ModeViews;

namespace {

// When the lookup gives no value the key itself comes back, so a missing translation shows as its
// key instead of a gap.
std::string Text(const char* key) { return LocalisedString(key).value().value_or(key); }

// An item the library does not know counts as 0 owned, so its requirement reads as unmet whenever
// the cost is above 0.
int Owned(const char* itemName) {
  const ItemSO* item = SOLibrary::GetItemSO(itemName);
  return item != nullptr ? SaveMaster::inventory().GetItemAmount(*item) : 0;
}

// Below the top level this joins two values, so level 3 gives value(3), the arrow and value(4). At
// MAX_LEVEL there is no next level to ask about, and the current value stands alone.
std::string NowAndNext(int level, const std::function<std::string(int)>& value) {
  if (level >= RuinsSettingsSO::MAX_LEVEL) return value(level);
  return fmt::format("{}  >  {}", value(level), value(level + 1));
}

}  // namespace

// Setup has to come before Build, because Build passes the deck list to the deck picker. An empty
// onClose is not subscribed, since invoking an empty std::function throws.
GameObject* RuinsTab::BuildTab(GameObject* parent, LevelManager* levelManager, DeckSelectionDisplay* deckList,
                               std::function<void()> onClose) {
  GameObject* tab = V::Stretched(parent, "Tab Ruins");
  auto* ruins = tab->AddComponent<RuinsTab>();
  ruins->Setup(levelManager, deckList);
  ruins->Build();
  if (onClose) ruins->Closed.Add(ruins, std::move(onClose));
  return tab;
}

// The manager is replaced as a whole, which also picks up the challenge level fought last. Both
// pointers are kept without ownership, so their objects have to outlive their use by the tab.
void RuinsTab::Setup(LevelManager* levelManager, DeckSelectionDisplay* deckList) {
  _ruins = RuinsManager(levelManager);
  _deckList = deckList;
}

// Adds new children on every call and removes none, so it should run once per tab.
void RuinsTab::Build() {
  GameObject* root = &gameObject();
  V::Picture(root, BattlefieldBackground::PicturePath(BackgroundType::Ruins), false)->SetRaycastTarget(true);
  V::Fill(V::Stretched(root, "Veil"), Color{0.0f, 0.0f, 0.0f, 0.35f});
  // Callbacks keep this Ref and ask it for the tab at every tap, so they do nothing once it yields
  // null, where a captured raw pointer would dangle.
  engine::Ref<RuinsTab> self(this);
  // Turns a member function into a button callback: call(&RuinsTab::Upgrade) yields a closure that
  // looks the tab up and then runs Upgrade on it.
  const auto call = [self](void (RuinsTab::*method)()) {
    return [self, method] { if (RuinsTab* t = self.get()) (t->*method)(); };
  };

  GameObject* top = V::Place(root, "Top Bar", {0.5f, 1.0f}, {0.0f, -60.0f}, {1080.0f, 120.0f});
  V::Fill(top, Color{0.18f, 0.14f, 0.12f, 0.92f});
  V::Localised(top, LocalisedString("id_place_ruins"), 64.0f, V::GOLD);
  // Both page buttons hang on the root and not on a page, so they stay reachable whichever page is
  // hidden.
  V::MakeTextButton(root, "Challenge Page", LocalisedString("id_ruins_challenge"), {0.5f, 1.0f}, {-260.0f, -190.0f},
                    {480.0f, 100.0f}, V::DARK, call(&RuinsTab::ShowNormalTab));
  V::MakeTextButton(root, "Upgrade Page", LocalisedString("id_building_upgrade"), {0.5f, 1.0f}, {260.0f, -190.0f},
                    {480.0f, 100.0f}, V::DARK, call(&RuinsTab::ShowUpgradeTab));

  // The challenge page.
  GameObject* normal = V::Place(root, "Normal Tab", {0.5f, 0.5f}, {0.0f, -20.0f}, {1000.0f, 1460.0f});
  V::Fill(normal, Color{0.96f, 0.92f, 0.85f, 0.94f}, true);
  _normalTab = engine::Ref<GameObject>(normal);
  // Starts with an empty string; SetNormalTabUI supplies the text, as it does for the boss's
  // picture, badge and limits below.
  _challengeLevelText = engine::Ref<TextLocalizerUI>(V::Localised(
      V::Place(normal, "Challenge Level", {0.5f, 1.0f}, {0.0f, -70.0f}, {600.0f, 90.0f}), LocalisedString(), 56.0f, V::INK));
  _previousButton = engine::Ref<GameObject>(&V::MakeTextButton(normal, "Previous Level", LocalisedString("id_previous"),
                                                               {0.5f, 1.0f}, {-390.0f, -70.0f}, {160.0f, 100.0f}, V::ACCENT,
                                                               call(&RuinsTab::PreviousChallengeLevel))->gameObject());
  _nextButton = engine::Ref<GameObject>(&V::MakeTextButton(normal, "Next Level", LocalisedString("id_next"), {0.5f, 1.0f},
                                                           {390.0f, -70.0f}, {160.0f, 100.0f}, V::ACCENT,
                                                           call(&RuinsTab::NextChallengeLevel))->gameObject());
  GameObject* card = V::Place(normal, "Boss", {0.5f, 1.0f}, {-230.0f, -390.0f}, {330.0f, 460.0f});
  V::Fill(card, V::DARK);
  _bossArt = engine::Ref<engine::Image>(V::Picture(V::Place(card, "Art", {0.5f, 0.5f}, {0.0f, 20.0f}, {310.0f, 400.0f}), "", false));
  GameObject* badge = V::Place(card, "Level", {0.5f, 0.0f}, {0.0f, 36.0f}, {150.0f, 64.0f});
  V::Fill(badge, V::GOLD);
  _bossLevel = engine::Ref<engine::Text>(V::Label(badge, 40.0f, V::INK));
  V::Localised(V::Place(normal, "Boss Text", {0.5f, 1.0f}, {200.0f, -260.0f}, {520.0f, 200.0f}),
               LocalisedString("id_ruins_boss_descr"), 36.0f, V::INK);
  _limitsText = engine::Ref<engine::Text>(
      V::Label(V::Place(normal, "Limits", {0.5f, 1.0f}, {200.0f, -480.0f}, {520.0f, 220.0f}), 38.0f, V::INK,
               engine::HorizontalAlignment::Left));
  V::Localised(V::Place(normal, "Rewards Title", {0.5f, 1.0f}, {0.0f, -680.0f}, {900.0f, 70.0f}), LocalisedString("id_rewards"),
               44.0f, V::INK);
  GameObject* rewards = V::Place(normal, "Rewards", {0.5f, 1.0f}, {0.0f, -810.0f}, {900.0f, 170.0f});
  _rewardsPreview = engine::Ref<RewardsPreview>(V::MakeRewardsRow(rewards, REWARD_BOXES, 150.0f));
  DeckSelector* picker = V::MakeDeckPicker(normal, {0.0f, -290.0f}, DECK_KEY, _deckList);
  _deckSelector = engine::Ref<DeckSelector>(picker);
  // Whether the fight button works depends on the picked deck, so a new pick has to run the check
  // again. The selector is stored first because that check reads it.
  picker->SelectedDeckUpdated = call(&RuinsTab::SetTimeSensitiveUI);
  _refreshInText = engine::Ref<engine::Text>(
      V::Label(V::Place(normal, "Opens In", {0.5f, 0.0f}, {0.0f, 300.0f}, {900.0f, 70.0f}), 40.0f, V::ACCENT));
  _challengeButton = engine::Ref<TextButton>(V::MakeTextButton(normal, CHALLENGE_BUTTON, LocalisedString("id_fight"),
                                                               {0.5f, 0.0f}, {0.0f, 160.0f}, {480.0f, 150.0f}, V::GREEN,
                                                               call(&RuinsTab::ChallengeUlmecatl)));

  // The upgrade page.
  GameObject* upgrade = V::Place(root, "Upgrade Tab", {0.5f, 0.5f}, {0.0f, -20.0f}, {1000.0f, 1460.0f});
  V::Fill(upgrade, Color{0.96f, 0.92f, 0.85f, 0.94f}, true);
  _upgradeTab = engine::Ref<GameObject>(upgrade);
  _levelText = engine::Ref<TextLocalizerUI>(V::Localised(V::Place(upgrade, "Level", {0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 100.0f}),
                                                         LocalisedString(), 60.0f, V::INK));
  // The order is shared with the values array in SetUpgradeTabUI: the same index links a caption
  // to its number, so change both together.
  const char* valueKeys[] = {"id_ruins_max_turns", "id_ruins_starting_energy", "id_ruins_starting_mana", "id_ruins_bonus_rewards"};
  for (std::size_t i = 0; i < 4; ++i) {
    // Rows step down by 120, which puts the four of them at y = -230, -350, -470 and -590.
    const float y = -230.0f - static_cast<float>(i) * 120.0f;
    V::Localised(V::Place(upgrade, std::string("Caption ") + valueKeys[i], {0.5f, 1.0f}, {-200.0f, y}, {500.0f, 90.0f}),
                 LocalisedString(valueKeys[i]), 42.0f, V::INK, engine::HorizontalAlignment::Left);
    _valueDisplays[i] = engine::Ref<engine::Text>(
        V::Label(V::Place(upgrade, std::string("Value ") + valueKeys[i], {0.5f, 1.0f}, {260.0f, y}, {440.0f, 90.0f}), 44.0f,
                 V::GREEN));
  }
  // SetUpgradeTabUI fills these boxes by index, so its items and needed arrays must keep this
  // order.
  const char* items[] = {"Gold", "Wood", "Stone"};
  for (std::size_t i = 0; i < 3; ++i) {
    // Centres the three boxes: i = 0, 1, 2 gives x = -300, 0, 300.
    const float x = (static_cast<float>(i) - 1.0f) * 300.0f;
    GameObject* requirement = V::Place(upgrade, std::string("Requirement ") + items[i], {0.5f, 0.5f}, {x, -160.0f}, {260.0f, 230.0f});
    V::Fill(requirement, HexColor("#E3D3B5"));
    const ItemSO* item = SOLibrary::GetItemSO(items[i]);
    // An item missing from the library gets an empty picture path, so the box is still built.
    V::Picture(V::Place(requirement, "Icon", {0.5f, 1.0f}, {0.0f, -80.0f}, {130.0f, 130.0f}), item != nullptr ? item->icon() : "");
    _requirements[i] = engine::Ref<engine::Text>(
        V::Label(V::Place(requirement, "Amount", {0.5f, 0.0f}, {0.0f, 40.0f}, {250.0f, 60.0f}), 36.0f, V::INK));
  }
  _upgradeButton = engine::Ref<TextButton>(V::MakeTextButton(upgrade, "Upgrade Button", LocalisedString("id_building_upgrade"),
                                                             {0.5f, 0.0f}, {0.0f, 160.0f}, {480.0f, 150.0f}, V::GREEN,
                                                             call(&RuinsTab::Upgrade)));
  // Matches the initial _upgradeTabShown = false; the flag and the visible page have to agree,
  // because OnEnable picks the page to redraw by the flag.
  upgrade->SetActive(false);

  GameObject* bottom = V::Place(root, "Bottom Bar", {0.5f, 0.0f}, {0.0f, 70.0f}, {1080.0f, 140.0f});
  V::Fill(bottom, Color{0.18f, 0.14f, 0.12f, 0.92f});
  V::MakeTextButton(bottom, "Home Button", LocalisedString("id_back_to_map"), {0.5f, 0.5f}, {0.0f, 0.0f},
                    {520.0f, 110.0f}, V::ACCENT, [self] { if (RuinsTab* t = self.get()) t->Closed.Invoke(); });
  // Comes last because it writes through the Refs filled above; run earlier, it would skip the
  // widgets not yet made.
  SetNormalTabUI();
}

// The save data may have changed while the tab was disabled, so the page last shown is drawn
// afresh before the clock takes over.
void RuinsTab::OnEnable() {
  if (_upgradeTabShown) {
    SetUpgradeTabUI();
  } else {
    SetNormalTabUI();
  }
  // The tab's own address is the key of this subscription, and OnDisable removes it by the same
  // key. The two must stay paired, or a disabled tab would keep receiving clock updates.
  TimeSystem::TimeUpdated.Add(this, [self = engine::Ref<RuinsTab>(this)] {
    if (RuinsTab* t = self.get()) t->SetTimeSensitiveUI();
  });
}

void RuinsTab::OnDisable() { TimeSystem::TimeUpdated.Remove(this); }

// Redraws everything that depends on the challenge level or the building level. The battle's
// limits follow the building alone, while the rewards follow both.
void RuinsTab::SetNormalTabUI() {
  const int c = _ruins.challengeLevel();
  if (GameObject* previous = _previousButton.get()) previous->SetActive(previousShown());
  if (GameObject* next = _nextButton.get()) next->SetActive(nextShown());
  if (TextLocalizerUI* text = _challengeLevelText.get()) {
    text->SetLocalisedString(LocalisedString("id_challenge_level", static_cast<float>(c)));
  }
  const RuinsSettingsSO* settings = SOLibrary::ruinsSettings();
  // Without settings or a boss card the page is still drawn, with an empty picture path.
  const CardSO* boss = settings != nullptr ? settings->ulmecatlMelee() : nullptr;
  if (engine::Image* art = _bossArt.get()) art->SetTexturePath(boss != nullptr ? boss->artwork() : std::string());
  if (engine::Text* level = _bossLevel.get()) level->SetText(fmt::format("{}", c));
  const int building = SaveMaster::establishmentData().ruinsLevel();
  if (engine::Text* limits = _limitsText.get()) {
    limits->SetText(fmt::format("{}: {}\n{}: {}\n{}: {}", Text("id_ruins_max_turns"), RuinsSettingsSO::GetMaxTurns(building),
                                Text("id_ruins_starting_energy"), RuinsSettingsSO::GetStartingEnergy(building),
                                Text("id_ruins_starting_mana"), RuinsSettingsSO::GetStartingMana(building)));
  }
  if (RewardsPreview* preview = _rewardsPreview.get()) preview->SetRewards(RuinsManager::GetRewards(c), true);
  SetTimeSensitiveUI();
}

// Holds just the parts that change with the clock or the picked deck, so it can run on each clock
// update without rebuilding the rewards or the boss.
void RuinsTab::SetTimeSensitiveUI() {
  const bool ready = RuinsManager::IsReady();
  if (engine::Text* text = _refreshInText.get()) {
    const TimeSpan left = RuinsManager::TimeUntilOpen();
    // Days are folded into the hours, so 1 day, 2 hours, 5 minutes and 9 seconds would read
    // 26:05:09. While the ruins are open the line is emptied.
    text->SetText(ready ? std::string()
                        : fmt::format("{} {:02}:{:02}:{:02}", Text("id_ruins_opens_in"), left.days() * 24 + left.hours(),
                                      left.minutes(), left.seconds()));
  }
  if (TextButton* button = _challengeButton.get()) button->SetInteractable(challengeInteractable());
}

// Needs open ruins, an existing deck picker and a valid deck. The null test stands before
// deckIsValid, which is called through that same Ref.
bool RuinsTab::challengeInteractable() const {
  return RuinsManager::IsReady() && _deckSelector.get() != nullptr && _deckSelector->deckIsValid();
}

// The arrows vanish at the ends of the range: no next at the highest level, no previous at the
// lowest. Both can show in between.
bool RuinsTab::nextShown() const { return _ruins.challengeLevel() < RuinsSettingsSO::MAX_CHALLENGE_LEVEL; }
bool RuinsTab::previousShown() const { return _ruins.challengeLevel() > RuinsSettingsSO::MIN_CHALLENGE_LEVEL; }

// The level affects the title, badge, rewards and both arrows, so the whole page is redrawn, not
// just the number.
void RuinsTab::NextChallengeLevel() {
  _ruins.NextChallengeLevel();
  SetNormalTabUI();
}

void RuinsTab::PreviousChallengeLevel() {
  _ruins.PreviousChallengeLevel();
  SetNormalTabUI();
}

// Tests the conditions again at the tap, because the button shows the state of its last refresh
// and the day or the deck may have changed since.
void RuinsTab::ChallengeUlmecatl() {
  DeckSelector* picker = _deckSelector.get();
  if (picker == nullptr || !challengeInteractable()) return;
  _ruins.ChallengeUlmecatl(picker->deckNrSelected());
}

// Reads the building level once and derives the values, the costs and the item colours from it, so
// the page shows one consistent level.
void RuinsTab::SetUpgradeTabUI() {
  const int level = SaveMaster::establishmentData().ruinsLevel();
  if (TextLocalizerUI* text = _levelText.get()) text->SetLocalisedString(LocalisedString("id_level_amt", static_cast<float>(level)));
  // Same order as the captions in Build. The {:g} format drops trailing zeros, so a bonus of 10.0
  // reads +10% and 12.5 reads +12.5%.
  const std::array<std::function<std::string(int)>, 4> values{
      [](int l) { return std::to_string(RuinsSettingsSO::GetMaxTurns(l)); },
      [](int l) { return std::to_string(RuinsSettingsSO::GetStartingEnergy(l)); },
      [](int l) { return std::to_string(RuinsSettingsSO::GetStartingMana(l)); },
      [](int l) { return fmt::format("+{:g}%", RuinsSettingsSO::GetBonusRewardsModifier(l)); }};
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (engine::Text* text = _valueDisplays[i].get()) text->SetText(NowAndNext(level, values[i]));
  }
  const RuinsManager::UpgradeCost cost = RuinsManager::CostFrom(level);
  const int needed[] = {cost.gold, cost.wood, cost.stone};
  const char* items[] = {"Gold", "Wood", "Stone"};
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Text* text = _requirements[i].get();
    if (text == nullptr) continue;
    const int owned = Owned(items[i]);
    text->SetText(fmt::format("{} / {}", owned, needed[i]));
    // Having exactly enough counts as met: 50 of 50 is green, 49 of 50 takes the accent colour.
    text->SetColor(owned >= needed[i] ? V::GREEN : V::ACCENT);
  }
  if (TextButton* button = _upgradeButton.get()) button->SetInteractable(upgradeInteractable());
}

bool RuinsTab::upgradeInteractable() const { return RuinsManager::CanUpgrade(); }

// A successful upgrade changes the level, the next cost and the owned amounts together, so the
// page is redrawn in full. A refused one changes nothing and needs no redraw.
void RuinsTab::Upgrade() {
  if (!RuinsManager::Upgrade()) return;
  SetUpgradeTabUI();
}

// The page is filled before it is switched on, so it does not appear with old numbers.
void RuinsTab::ShowUpgradeTab() {
  _upgradeTabShown = true;
  SetUpgradeTabUI();
  if (GameObject* page = _upgradeTab.get()) page->SetActive(true);
  if (GameObject* page = _normalTab.get()) page->SetActive(false);
}

// The redraw at the end matters after an upgrade: a higher building level changes the limits and
// rewards shown on this page.
void RuinsTab::ShowNormalTab() {
  _upgradeTabShown = false;
  if (GameObject* page = _upgradeTab.get()) page->SetActive(false);
  if (GameObject* page = _normalTab.get()) page->SetActive(true);
  SetNormalTabUI();
}

}  // namespace vestrel
