/*
 * Builds the arena screen in code and connects its widgets to an ArenaManager, which does the
 * syncing, battle starts and saving. BuildTab runs Setup and then Build; Build ends by wiring the
 * manager, because the manager's callbacks write into widgets that must exist by then. Taps travel
 * from rows and buttons through this class to the manager, and results come back through the
 * callbacks set in WireManager. While the tab is enabled, time and connectivity events drive the
 * first sync and the check for a new week. Without a manager the screen is still built but shows
 * its offline panel.
 */
#include "game/arena_screens/ArenaTab.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/arena_screens/ArenaPlayerDisplay.h"
#include "game/arena_screens/ArenaWidgets.h"
#include "game/arena_screens/BattleFinishedScreen.h"
#include "game/arena_screens/DetailedArenaPlayerDisplay.h"
#include "game/arena_screens/RankChangeDisplay.h"
#include "game/arena_screens/RankRewardsDisplay.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/BackgroundType.h"
#include "game/battle/rules/GameMode.h"
#include "game/general/ArenaSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordFacts.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/general/UiParts.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemRequirement.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/SimpleHeroDisplay.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using W = ArenaWidgets;

// Row size and ranking step work together: rows 130 high placed every 140 units leave a gap of 10
// between neighbours. A taller row needs a larger step, and the height of the ranking content
// follows from the step as well.
constexpr float ROW_WIDTH = 1000.0f;
constexpr float ROW_HEIGHT = 130.0f;
constexpr float RANKING_ROW_STEP = 140.0f;
// The two deck pickers get different keys, so the deck picked for attacking in the popup and the
// one picked on the defence page are told apart.
constexpr const char* BATTLE_DECK_KEY = "ArenaBattleDeck";
constexpr const char* DEFENCE_DECK_KEY = "ArenaDefenseDeck";

// May return null. Build then makes no reward bands, entryCostItem returns null and the result
// banners use their fixed keys.
const ArenaSettingsSO* Settings() { return SOLibrary::arenaSettings(); }

// A deck picker: the chosen deck's name on a button that opens the deck list.
DeckSelector* MakeDeckPicker(GameObject* parent, const char* name, Vector2 position, const char* key,
                             DeckSelectionDisplay* deckList) {
  // The button is created with an empty click handler; DeckSelector::OnButton then receives it
  // together with its label, key and deck list.
  engine::Button* button =
      ui_parts::FilledButton(parent, name, {0.5f, 0.5f}, position, {620.0f, 110.0f}, HexColor("#4A3B34"), {});
  engine::Text* deckName =
      W::Label(&button->gameObject(), "Deck Name", {0.0f, 0.0f}, {600.0f, 100.0f}, 46.0f, Color::White());
  return DeckSelector::OnButton(button, deckName, key, deckList);
}

}  // namespace

ArenaTab::Services ArenaTab::HomeServices(const AppServices& app, LevelManager* levelManager,
                                          DeckSelectionDisplay* deckList, RewardsDisplayer* rewards,
                                          ItemDisplay* itemDisplay, GameModeSelector* selector) {
  Services services;
  services.db = app.realtimeDb;
  services.server = app.arenaServer;
  // Looks the user up on each call instead of storing the id, since the login can finish after the
  // tab is built. With nobody logged in it gives an empty string, which TrySync takes as "wait".
  services.userId = [] {
    const auto& user = DatabaseLoginManager::user();
    return user ? user->uid : std::string();
  };
  services.isOnline = [] { return TimeSystem::isOnline(); };
  services.levelManager = levelManager;
  services.deckList = deckList;
  services.rewards = rewards;
  services.itemDisplay = itemDisplay;
  // The closure holds an engine::Ref, not a bare pointer, and checks it when the home button is
  // tapped. If the selector is gone by then, the tap does nothing.
  engine::Ref<GameModeSelector> ref(selector);
  services.closed = [ref] { if (GameModeSelector* s = ref.get()) s->ShowHomeTab(); };
  return services;
}

// The order matters: Setup comes before Build because the widgets take the deck list and item
// display from _services, and WireManager at the end of Build needs the manager that Setup
// creates.
GameObject* ArenaTab::BuildTab(engine::Scene& scene, GameObject* parent, Services services) {
  GameObject* tab = scene.CreateUIObject("Tab Arena", parent);
  tab->rectTransform()->Stretch();
  auto* arena = tab->AddComponent<ArenaTab>();
  arena->Setup(std::move(services));
  arena->Build(scene, tab);
  return tab;
}

void ArenaTab::Setup(Services services) {
  _services = std::move(services);
  // Leaving here keeps _manager null, so every later use has to check it. The effect is a tab that
  // shows the offline panel, never syncs and keeps the save button disabled.
  if (_services.db == nullptr || _services.server == nullptr) return;
  ArenaManager::Services arena{*_services.db, *_services.server, _services.userId, _services.isOnline};
  engine::Ref<LevelManager> level(_services.levelManager);
  // The manager decides when a battle loads; this closure just forwards the launch to the level
  // manager with the arena mode and background. It goes through a Ref, so a launch after the level
  // manager is gone loads nothing.
  arena.loadBattle = [level](ArenaManager::BattleLaunch launch) {
    if (LevelManager* l = level.get()) {
      l->LoadBattleScene(GameMode::Arena, launch.deckNr, launch.enemy, BackgroundType::Arena, launch.onVictory,
                         launch.onDefeat);
    }
  };
  _manager = std::make_unique<ArenaManager>(std::move(arena));
  // The manager is given the same two amounts that Build uses for the number of opponent and
  // ranking rows, so the lists it is asked for match the rows that can show them.
  _manager->SetBattlePlayersAmount(BATTLE_PLAYERS_AMOUNT);
  _manager->SetMaxTopPlayersAmount(MAX_TOP_PLAYERS_AMOUNT);
}

std::string ArenaTab::OwnUserId() const { return _services.userId ? _services.userId() : std::string(); }

const ItemSO* ArenaTab::entryCostItem() const {
  const ArenaSettingsSO* settings = Settings();
  return settings != nullptr ? settings->entryCostItem() : nullptr;
}

// Builds one row for the opponents, the rankings or the player's own entry. The parts must be
// complete before display->Setup receives them. The returned pointer belongs to a component on the
// row object, so callers store it without deleting it.
ArenaPlayerDisplay* ArenaTab::MakeRow(GameObject* parent, const char* name, float y, bool glow) {
  GameObject* row = W::Box(parent, name, {0.0f, y}, {ROW_WIDTH, ROW_HEIGHT});
  GameObject* glowObject = nullptr;
  if (glow) {
    // The glow is 16 units larger than the row in both directions and has the same centre, so a
    // rim of 8 units shows on each side of the face. Rows built without glow pass null, which
    // Parts permits.
    glowObject = W::Box(row, "Glow", {0.0f, 0.0f}, {ROW_WIDTH + 16.0f, ROW_HEIGHT + 16.0f});
    W::Fill(glowObject, W::GOLD);
  }
  GameObject* face = W::Box(row, "Background", {0.0f, 0.0f}, {ROW_WIDTH, ROW_HEIGHT});
  engine::Image* background = W::Fill(face, W::PANEL, true);
  auto* button = face->AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  ArenaPlayerDisplay::Parts parts;
  parts.rankText = W::Label(face, "Rank", {-440.0f, 0.0f}, {100.0f, 110.0f}, 52.0f, W::INK);
  parts.rankText->SetBold(true);
  GameObject* heroObject = W::Box(face, "Hero", {-330.0f, 0.0f}, {110.0f, 110.0f});
  engine::Image* heroImage = W::Fill(heroObject, Color::White());
  heroImage->SetPreserveAspect(true);
  engine::Text* heroLevel = W::Label(heroObject, "Level", {40.0f, -40.0f}, {50.0f, 40.0f}, 30.0f, W::ACCENT);
  auto* hero = heroObject->AddComponent<SimpleHeroDisplay>();
  hero->Setup(heroImage, heroLevel);
  parts.simpleHeroDisplay = hero;
  parts.playerName = W::Label(face, "Name", {-60.0f, 0.0f}, {400.0f, 110.0f}, 44.0f, W::INK, HorizontalAlignment::Left);
  parts.powerText = W::Label(face, "Power", {235.0f, 0.0f}, {170.0f, 110.0f}, 38.0f, HexColor("#7A5C3A"));
  parts.arenaScoreText = W::Label(face, "Score", {410.0f, 0.0f}, {160.0f, 110.0f}, 48.0f, W::GREEN);
  parts.arenaScoreText->SetBold(true);
  parts.glowBackground = glowObject;
  auto* display = row->AddComponent<ArenaPlayerDisplay>();
  // The id is passed as a function because rows are built before the user may be logged in; a
  // string taken here could stay empty for good.
  display->Setup(parts, [this] { return OwnUserId(); });
  engine::Ref<ArenaPlayerDisplay> ref(display);
  // A tap takes two steps: the button calls BackgroundClick on the row's display, which reports
  // its record through BackgroundClicked, and that opens the detail popup.
  button->onClick.Add([ref] { if (ArenaPlayerDisplay* d = ref.get()) d->BackgroundClick(); });
  display->BackgroundClicked = [this](ArenaUserData& record, bool allow) { ShowDetailedArenaPlayerDisplay(record, allow); };
  // Rows start inactive, so no empty frames are visible before data arrives.
  row->SetActive(false);
  return display;
}

// Creates every widget once; later updates only refill, show or hide them. The page order in
// _arenaTabs must match the tab buttons, as ShowTab compares both with the same index: 0 battle, 1
// defence, 2 rankings. Button 3 has no page there and opens the information panel instead.
void ArenaTab::Build(engine::Scene& scene, GameObject* parent) {
  (void)scene;
  _root = W::Box(parent, "Arena", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  W::Fill(_root, W::DARK, true);
  engine::Text* title = W::Label(_root, "Title", {-120.0f, 860.0f}, {760.0f, 110.0f}, 76.0f, W::GOLD);
  title->SetText(W::Local("id_place_arena"));
  title->SetBold(true);
  W::Button(_root, "Home Button", W::Local("id_back_to_map"), {380.0f, 860.0f}, {280.0f, 96.0f}, W::ACCENT,
            [this] { if (_services.closed) _services.closed(); });

  // Online content.
  _onlineUI = W::Box(_root, "Online", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  _refreshInText = W::Label(_onlineUI, "New Week In", {0.0f, 770.0f}, {1000.0f, 70.0f}, 40.0f, W::PANEL);
  _thisPlayerDisplay = MakeRow(_onlineUI, "This Player", 660.0f, true);
  const std::array<const char*, 4> tabKeys{"id_arena_tab_battle", "id_arena_tab_defence", "id_arena_tab_rankings",
                                           "id_arena_tab_info"};
  for (int i = 0; i < 4; ++i) {
    // Four buttons 240 wide stand 250 apart, centred on zero: x is -375, -125, 125 and 375.
    // Another button needs a new start value and a narrower step to stay inside the 1080 wide
    // screen.
    const float x = -375.0f + 250.0f * static_cast<float>(i);
    _tabButtons.push_back(W::Button(_onlineUI, tabKeys[static_cast<std::size_t>(i)], W::Local(tabKeys[static_cast<std::size_t>(i)]),
                                    {x, 520.0f}, {240.0f, 96.0f}, HexColor("#5C4B43"), [this, i] {
                                      if (i == 3) {
                                        ShowInfoTabUI();
                                      } else {
                                        // The information panel switches off the whole container
                                        // of the normal pages, so the container has to come back
                                        // first; ShowTab alone would activate a page inside an
                                        // inactive parent.
                                        ShowNormalTabUI();
                                        ShowTab(i);
                                      }
                                    }));
  }
  _normalTabUI = W::Box(_onlineUI, "Normal", {0.0f, 0.0f}, {1080.0f, 1920.0f});

  // Page 0: the offered opponents.
  GameObject* battle = W::Box(_normalTabUI, "Battle Page", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  for (int i = 0; i < BATTLE_PLAYERS_AMOUNT; ++i) {
    // Opponent rows run downwards from y 380 in steps of 150: 380, 230, 80 and so on. With more
    // opponents the rows would reach the refresh button at y -420.
    _playersToBattleDisplays.push_back(
        MakeRow(battle, fmt::format("Opponent {}", i + 1).c_str(), 380.0f - 150.0f * static_cast<float>(i), false));
  }
  engine::Text* noOthers = W::Label(battle, "No Other Players", {0.0f, 240.0f}, {900.0f, 140.0f}, 44.0f, W::PANEL);
  noOthers->SetText(W::Local("id_arena_no_other_players"));
  _noOtherPlayersText = &noOthers->gameObject();
  _noOtherPlayersText->SetActive(false);
  engine::Text* refreshLabel = W::Label(battle, "Refresh Text", {-200.0f, -420.0f}, {520.0f, 110.0f}, 42.0f, W::PANEL,
                                        HorizontalAlignment::Right);
  refreshLabel->SetText(W::Local("id_arena_refresh"));
  _refreshText = &refreshLabel->gameObject();
  GameObject* refresh = W::Box(battle, "Refresh Button", {220.0f, -420.0f}, {280.0f, 110.0f});
  engine::Image* refreshImage = W::Fill(refresh, W::GREEN, true);
  auto* refreshButton = refresh->AddComponent<engine::Button>();
  refreshButton->SetTargetGraphic(refreshImage);
  engine::Image* priceIcon = W::Fill(W::Box(refresh, "Icon", {-80.0f, 0.0f}, {70.0f, 70.0f}), Color::White());
  priceIcon->SetPreserveAspect(true);
  engine::Text* priceText = W::Label(refresh, "Price", {40.0f, 0.0f}, {160.0f, 100.0f}, 46.0f, Color::White());
  _refreshButton = refresh->AddComponent<PurchaseButton>();
  _refreshButton->Setup(refreshButton, nullptr);
  _refreshButton->SetupPrice(priceIcon, priceText, false);
  // A purchase click is passed straight to the manager, which reports back through SetBattleTabUI;
  // no row changes here.
  _refreshButton->OnPurchaseClicked = [this] { if (_manager) _manager->RefreshPurchased(); };
  _arenaTabs.push_back(battle);

  // Page 1: the defence deck.
  GameObject* defence = W::Box(_normalTabUI, "Defence Page", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  W::Label(defence, "Defence Text", {0.0f, 400.0f}, {960.0f, 80.0f}, 42.0f, W::PANEL)->SetText(W::Local("id_arena_defence_descr"));
  _arenaDefenseDeckSelector = MakeDeckPicker(defence, "Defence Deck", {0.0f, 290.0f}, DEFENCE_DECK_KEY, _services.deckList);
  // A new deck choice can turn a valid selection into an invalid one or back, so the save button
  // is worked out again after each change.
  _arenaDefenseDeckSelector->SelectedDeckUpdated = [this] { SetSaveButtonInteractable(); };
  _defenceCardsText = W::Label(defence, "Defence Cards", {0.0f, -120.0f}, {960.0f, 680.0f}, 34.0f, W::PANEL);
  _saveButton = W::Button(defence, "Save Defence", W::Local("id_arena_save_defence"), {0.0f, -560.0f},
                          {560.0f, 120.0f}, W::GREEN, [this] { SaveDefence(); });
  _arenaTabs.push_back(defence);

  // Page 2: the rankings, scrolling.
  GameObject* rankings = W::Box(_normalTabUI, "Rankings Page", {0.0f, -200.0f}, {1040.0f, 1300.0f});
  rankings->AddComponent<engine::RectMask>();
  W::Fill(rankings, Color{0, 0, 0, 0}, true);
  _rankingsContent = W::Box(rankings, "Content", {0.0f, 0.0f},
                            {1040.0f, RANKING_ROW_STEP * MAX_TOP_PLAYERS_AMOUNT}, {0.5f, 1.0f});
  // With pivot and anchor at the top centre, a change of height moves the lower edge only. The
  // first row therefore stays at the top when SetRankingsTabUI resizes the content to the number
  // of shown rows.
  _rankingsContent->rectTransform()->SetPivot({0.5f, 1.0f});
  _rankingsContent->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
  for (int i = 0; i < MAX_TOP_PLAYERS_AMOUNT; ++i) {
    auto* row = MakeRow(_rankingsContent, fmt::format("Ranking {}", i + 1).c_str(), 0.0f, true);
    // Replaces the centre-based position from MakeRow with one measured from the top of the
    // content. Row 0 has its centre at -70 and row 1 at -210, so a row 130 high starts 5 units
    // below the top edge.
    row->gameObject().rectTransform()->PlaceByCenter({0.0f, -70.0f - RANKING_ROW_STEP * static_cast<float>(i)},
                                                     {ROW_WIDTH, ROW_HEIGHT}, {0.5f, 1.0f});
    _topPlayersDisplays.push_back(row);
  }
  auto* scroll = rankings->AddComponent<engine::ScrollView>();
  scroll->SetAxis(engine::ScrollView::Axis::Vertical);
  scroll->SetContent(_rankingsContent->rectTransform());
  _arenaTabs.push_back(rankings);

  // The information panel: the weekly reward bands.
  _infoTabUI = W::Box(_onlineUI, "Info", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  W::Label(_infoTabUI, "Weekly Rewards", {0.0f, 400.0f}, {960.0f, 80.0f}, 46.0f, W::GOLD)->SetText(W::Local("id_arena_weekly_rewards"));
  // The number of bands is fixed here, once. Start later fills band i from entry i of the same
  // settings list, so both loops rely on that list keeping its length.
  const std::size_t bands = Settings() != nullptr ? Settings()->rankRewardData().size() : 0;
  for (std::size_t i = 0; i < bands; ++i) {
    GameObject* row = W::Box(_infoTabUI, fmt::format("Band {}", i + 1).c_str(),
                             {0.0f, 300.0f - 110.0f * static_cast<float>(i)}, {900.0f, 96.0f});
    W::Fill(row, W::PANEL);
    engine::Text* rank = W::Label(row, "Ranks", {-300.0f, 0.0f}, {260.0f, 90.0f}, 44.0f, W::INK);
    std::array<RankRewardsDisplay::ItemBoxParts, 2> boxes{};
    for (std::size_t b = 0; b < 2; ++b) {
      const float x = 40.0f + 260.0f * static_cast<float>(b);
      GameObject* box = W::Box(row, b == 0 ? "Jade" : "Tokens", {x, 0.0f}, {240.0f, 90.0f});
      engine::Image* boxImage = W::Fill(box, Color{0, 0, 0, 0}, true);
      auto* boxButton = box->AddComponent<engine::Button>();
      boxButton->SetTargetGraphic(boxImage);
      boxes[b].icon = W::Fill(W::Box(box, "Icon", {-80.0f, 0.0f}, {76.0f, 76.0f}), Color::White());
      boxes[b].icon->SetPreserveAspect(true);
      boxes[b].amount = W::Label(box, "Amount", {40.0f, 0.0f}, {160.0f, 90.0f}, 40.0f, W::INK, HorizontalAlignment::Left);
      const int index = static_cast<int>(b);
      engine::Ref<GameObject> rowRef(row);
      // RankRewardsDisplay is added to the row only after both boxes exist, so the handler looks
      // it up at the time of the tap. The index is copied for each box: 0 for the first item, 1
      // for the second.
      boxButton->onClick.Add([rowRef, index] {
        if (GameObject* r = rowRef.get()) {
          if (auto* d = r->GetComponent<RankRewardsDisplay>()) d->ShowItemDisplay(index);
        }
      });
    }
    auto* display = row->AddComponent<RankRewardsDisplay>();
    display->Setup(rank, boxes);
    engine::Ref<ItemDisplay> items(_services.itemDisplay);
    // The item display comes from outside this tab and may be missing or destroyed; the Ref is
    // checked at the tap, and then nothing opens.
    display->showItemDisplay = [items](const ItemSO& item) { if (ItemDisplay* d = items.get()) d->Show(item); };
    _rankRewardsDisplays.push_back(display);
  }

  // Offline and error panels.
  _offlineUI = W::Box(_root, "Offline", {0.0f, 0.0f}, {1000.0f, 400.0f});
  W::Label(_offlineUI, "Text", {0.0f, 0.0f}, {960.0f, 300.0f}, 50.0f, W::PANEL)->SetText(W::Local("id_arena_offline"));
  _errorUI = W::Box(_root, "Error", {0.0f, 0.0f}, {1000.0f, 600.0f});
  W::Fill(_errorUI, HexColor("#4A2A24"), true);
  W::Label(_errorUI, "Text", {0.0f, 100.0f}, {940.0f, 260.0f}, 50.0f, W::PANEL)->SetText(W::Local("id_arena_error"));
  W::Button(_errorUI, "Retry", W::Local("id_retry"), {0.0f, -170.0f}, {420.0f, 120.0f}, W::ACCENT, [this] {
    // The error flag is cleared before the retry, so that an error reported during Retry itself
    // shows the panel again instead of being wiped afterwards.
    SetErrorUI(false);
    if (_manager) _manager->Retry();
  });
  _errorUI->SetActive(false);

  BuildPopup(_root);
  BuildResultScreen(_root);
  // Must stay last: the manager's callbacks use the rows, texts, popup and result screen built
  // above.
  WireManager();
}

// Builds the popup for a single arena record: hero, cards, deck picker and battle button. One
// popup serves all rows and is refilled through _detailed->Show, so it starts inactive.
void ArenaTab::BuildPopup(GameObject* root) {
  GameObject* popup = W::Box(root, "Arena Player Popup", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  W::Fill(popup, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  GameObject* body = W::Box(popup, "Body", {0.0f, 0.0f}, {980.0f, DetailedArenaPlayerDisplay::BASE_HEIGHT});
  W::Fill(body, W::PANEL, true);
  DetailedArenaPlayerDisplay::Parts parts;
  parts.popup = popup;
  parts.background = body;
  parts.rankText = W::Label(body, "Rank", {-400.0f, 500.0f}, {120.0f, 110.0f}, 60.0f, W::INK);
  GameObject* heroObject = W::Box(body, "Hero", {-270.0f, 500.0f}, {130.0f, 130.0f});
  engine::Image* heroImage = W::Fill(heroObject, Color::White());
  heroImage->SetPreserveAspect(true);
  auto* hero = heroObject->AddComponent<SimpleHeroDisplay>();
  hero->Setup(heroImage, W::Label(heroObject, "Level", {48.0f, -48.0f}, {50.0f, 40.0f}, 32.0f, W::ACCENT));
  parts.simpleHeroDisplay = hero;
  parts.playerName = W::Label(body, "Name", {40.0f, 520.0f}, {460.0f, 80.0f}, 50.0f, W::INK, HorizontalAlignment::Left);
  parts.arenaScoreText = W::Label(body, "Score", {40.0f, 450.0f}, {220.0f, 60.0f}, 40.0f, W::GREEN, HorizontalAlignment::Left);
  parts.powerText = W::Label(body, "Power", {250.0f, 450.0f}, {200.0f, 60.0f}, 40.0f, HexColor("#7A5C3A"));
  W::Button(body, "Close", W::Local("id_close"), {390.0f, 520.0f}, {160.0f, 80.0f}, W::DARK,
            [this] { if (_detailed) _detailed->Hide(); });
  for (int i = 0; i < GameLimits::STANDARD_DECK_SIZE; ++i) {
    // Cards fill five columns, row by row. Card 8 has i = 7, which gives column 2 and row 1, so x
    // = -372 + 372 = 0 and y = 300 - 150 = 150. Tiles 176 wide in steps of 186 leave a gap of 10.
    const float x = -372.0f + 186.0f * static_cast<float>(i % 5);
    const float y = 300.0f - 150.0f * static_cast<float>(i / 5);
    GameObject* tile = W::Box(body, fmt::format("Card {}", i + 1).c_str(), {x, y}, {176.0f, 140.0f});
    W::Fill(tile, HexColor("#E3D3B5"));
    DetailedArenaPlayerDisplay::CardTile card;
    card.object = tile;
    card.artwork = W::Fill(W::Box(tile, "Artwork", {0.0f, 14.0f}, {160.0f, 100.0f}), Color::White());
    card.artwork->SetPreserveAspect(true);
    card.caption = W::Label(tile, "Name", {0.0f, -52.0f}, {170.0f, 36.0f}, 22.0f, W::INK);
    parts.cards.push_back(card);
  }
  parts.deckSelector = MakeDeckPicker(body, "Battle Deck", {-170.0f, -350.0f}, BATTLE_DECK_KEY, _services.deckList);
  GameObject* requirement = W::Box(body, "Entry Cost", {260.0f, -350.0f}, {260.0f, 100.0f});
  engine::Image* requirementIcon = W::Fill(W::Box(requirement, "Icon", {-80.0f, 0.0f}, {80.0f, 80.0f}), Color::White());
  requirementIcon->SetPreserveAspect(true);
  engine::Text* requirementText = W::Label(requirement, "Amount", {40.0f, 0.0f}, {170.0f, 90.0f}, 40.0f, W::INK);
  W::Fill(requirement, Color{0, 0, 0, 0}, true);
  parts.itemRequirement = requirement->AddComponent<ItemRequirement>();
  parts.itemRequirement->Setup(requirementIcon, requirementText, _services.itemDisplay);
  // The cost shown is one piece of the entry item. The same item goes to CanStartBattle and
  // StartBattle, so the popup and the manager's check speak of the same thing.
  parts.itemRequirement->SetUI(entryCostItem(), 1);
  // Has the same centre as the entry cost box, so the two would overlap if both were visible. Both
  // are passed in parts, which lets the popup's display switch them.
  engine::Text* test = W::Label(body, "Test Battle", {260.0f, -350.0f}, {400.0f, 110.0f}, 32.0f, HexColor("#5C4B43"));
  test->SetText(W::Local("id_arena_test_battle"));
  parts.testBattleText = &test->gameObject();
  parts.battleButton = W::Button(body, "Battle", W::Local("id_arena_battle"), {0.0f, -490.0f}, {520.0f, 130.0f},
                                 W::GREEN, [this] { StartBattle(); });
  _detailed = popup->AddComponent<DetailedArenaPlayerDisplay>();
  _detailed->Setup(parts, [this] { return OwnUserId(); });
  // The popup does not judge by itself whether a battle may start. It asks the manager, with the
  // entry item read at that moment, and a missing manager counts as no.
  _detailed->canStartBattle = [this](const ArenaUserData& record) {
    return _manager != nullptr && _manager->CanStartBattle(record, entryCostItem());
  };
  popup->SetActive(false);
}

// Builds the screen shown after a battle, with one line for the player and one for the opponent.
// It stays inactive until SetRankChangeUI passes both records to it.
void ArenaTab::BuildResultScreen(GameObject* root) {
  GameObject* popup = W::Box(root, "Arena Result", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  W::Fill(popup, Color{0.0f, 0.0f, 0.0f, 0.75f}, true);
  GameObject* body = W::Box(popup, "Body", {0.0f, 0.0f}, {960.0f, 1000.0f});
  W::Fill(body, W::PANEL, true);
  BattleFinishedScreen::Parts parts;
  parts.popup = popup;
  const ArenaSettingsSO* settings = Settings();
  // Both banners are placed at the same spot as alternatives for the two outcomes. The text comes
  // from the settings; when that key yields no value, the fallback key is localised instead.
  auto banner = [&](const char* name, const LocalisedString& key, const char* fallback, Color color) {
    GameObject* object = W::Box(body, name, {0.0f, 390.0f}, {900.0f, 150.0f});
    W::Fill(object, color);
    engine::Text* text = W::Label(object, "Text", {0.0f, 0.0f}, {880.0f, 140.0f}, 90.0f, Color::White());
    text->SetText(key.value().value_or(W::Local(fallback)));
    text->SetBold(true);
    return object;
  };
  parts.victoryText = banner("Victory", settings != nullptr ? settings->victoryBanner() : LocalisedString("id_victory"),
                             "id_victory", W::GREEN);
  parts.defeatText = banner("Defeat", settings != nullptr ? settings->defeatBanner() : LocalisedString("id_defeat"),
                            "id_defeat", W::ACCENT);
  W::Label(body, "Rank Header", {-300.0f, 250.0f}, {240.0f, 60.0f}, 36.0f, W::INK)->SetText(W::Local("id_arena_rank"));
  W::Label(body, "Score Header", {300.0f, 250.0f}, {260.0f, 60.0f}, 36.0f, W::INK)->SetText(W::Local("id_arena_score"));
  // Player and opponent share this layout and differ only in name and height. At y 140 and -30 the
  // lines are 170 apart and 150 high, which leaves 20 units between them.
  auto line = [&](const char* name, float y) {
    GameObject* object = W::Box(body, name, {0.0f, y}, {900.0f, 150.0f});
    W::Fill(object, HexColor("#E3D3B5"));
    RankChangeDisplay::Parts p;
    p.rankText = W::Label(object, "Rank", {-300.0f, 0.0f}, {260.0f, 120.0f}, 52.0f, W::INK);
    GameObject* heroObject = W::Box(object, "Hero", {-120.0f, 0.0f}, {120.0f, 120.0f});
    engine::Image* heroImage = W::Fill(heroObject, Color::White());
    heroImage->SetPreserveAspect(true);
    auto* hero = heroObject->AddComponent<SimpleHeroDisplay>();
    hero->Setup(heroImage, W::Label(heroObject, "Level", {44.0f, -44.0f}, {50.0f, 40.0f}, 30.0f, W::ACCENT));
    p.simpleHeroDisplay = hero;
    p.playerName = W::Label(object, "Name", {60.0f, 0.0f}, {220.0f, 120.0f}, 40.0f, W::INK, HorizontalAlignment::Left);
    p.arenaScoreText = W::Label(object, "Score", {300.0f, 0.0f}, {280.0f, 120.0f}, 48.0f, W::INK);
    auto* display = object->AddComponent<RankChangeDisplay>();
    display->Setup(p);
    return display;
  };
  parts.playerRankChangeDisplay = line("Player", 140.0f);
  parts.enemyRankChangeDisplay = line("Opponent", -30.0f);
  for (std::size_t i = 0; i < parts.rewardsPreview.size(); ++i) {
    // The previews stand 260 apart: the first at x -130 and the second at 130, centred as a pair.
    GameObject* object = W::Box(body, fmt::format("Reward {}", i + 1).c_str(),
                                {-130.0f + 260.0f * static_cast<float>(i), -230.0f}, {240.0f, 120.0f});
    parts.rewardsPreview[i].object = object;
    parts.rewardsPreview[i].icon = W::Fill(W::Box(object, "Icon", {-70.0f, 0.0f}, {100.0f, 100.0f}), Color::White());
    parts.rewardsPreview[i].icon->SetPreserveAspect(true);
    parts.rewardsPreview[i].amount = W::Label(object, "Amount", {50.0f, 0.0f}, {140.0f, 100.0f}, 48.0f, W::INK);
  }
  _battleFinished = popup->AddComponent<BattleFinishedScreen>();
  _battleFinished->Setup(parts);
  W::Button(body, "Close", W::Local("id_continue"), {0.0f, -400.0f}, {420.0f, 120.0f}, W::DARK,
            [this] { if (_battleFinished) _battleFinished->Close(); });
  popup->SetActive(false);
}

// Connects the manager's output to this tab. The closures may capture this directly because the
// tab owns the manager through _manager; objects from outside, such as the rewards displayer, go
// through a Ref.
void ArenaTab::WireManager() {
  if (!_manager) return;
  ArenaManager& m = *_manager;
  m.SetErrorUI = [this](bool shown) { SetErrorUI(shown); };
  m.BlockInput = [this] { if (_inputBlocker != nullptr) _inputBlocker->BlockInput(); };
  m.DeblockInput = [this] { if (_inputBlocker != nullptr) _inputBlocker->DeblockInput(); };
  m.SetRankingsTabUI = [this](const std::vector<ArenaUserData>* users) { SetRankingsTabUI(users); };
  m.SetThisPlayerUI = [this](const ArenaUserData& record) { SetThisPlayerUI(record); };
  m.SetDefenseTabUI = [this](const std::vector<CardData>& cards) { SetDefenseTabUI(cards); };
  m.SetBattleTabUI = [this](bool possible) { SetBattleTabUI(possible); };
  m.SetNoOtherPlayersText = [this](bool shown) { SetNoOtherPlayersText(shown); };
  m.SetRankChangeUI = [this](const ArenaUserData& p, const ArenaUserData& e) { SetRankChangeUI(p, e); };
  engine::Ref<RewardsDisplayer> rewards(_services.rewards);
  m.WeeklyRewardsFound = [rewards](int rank, const std::vector<ItemData>& items) {
    if (RewardsDisplayer* r = rewards.get()) {
      r->Show(items, LocalisedString("id_final_rank", static_cast<float>(rank), ColorPalette::turqoise()));
    } else {
      // If the displayer is gone, the weekly rewards are put into the inventory as unclaimed, so
      // they are not lost when nobody can show them.
      SaveMaster::inventory().SetUnclaimedRewards(items);
    }
  };
  m.RequestFullSave = [] { SaveMaster::RequestFullSave(); };
}

// Sets the state before any answer from the server: opponents, own row and refresh controls are
// hidden, and the battle page is open. The defence cards come from the local save, so that page
// has content without a sync.
void ArenaTab::Start() {
  for (ArenaPlayerDisplay* row : _playersToBattleDisplays) row->Hide();
  _refreshButton->gameObject().SetActive(false);
  _refreshText->SetActive(false);
  if (_thisPlayerDisplay != nullptr) _thisPlayerDisplay->Hide();
  for (std::size_t i = 0; i < _rankRewardsDisplays.size(); ++i) {
    // Settings() needs no check here, because Build creates bands only when settings exist;
    // without them the loop has no rounds.
    _rankRewardsDisplays[i]->SetUI(Settings()->rankRewardData()[i]);
  }
  _refreshButton->SetUI(SOLibrary::jade(), _refreshCost);
  ShowNormalTabUI();
  ShowTab(0);
  SetDefenseTabUI(RecordFacts::CardNamesToCardData(&SaveMaster::arenaData().lastSavedCardSONames(), SaveMaster::playerData()));
}

// Needs the widgets from Build, as SetOnlineOfflineUI uses its panels without a null check. Each
// enabling starts a fresh sync; if that cannot run yet, the time event tries again until one gets
// through.
void ArenaTab::OnEnable() {
  // Found before the first sync blocks input, so every block is lifted on the same counter.
  if (_inputBlocker == nullptr) _inputBlocker = gameObject().scene().FindObjectOfType<InputBlocker>();
  TimeSystem::ConnectivityStatusUpdated.Add(this, [this] {
    SetOnlineOfflineUI();
    // Back online: the arena catches up at once.
    TrySync();
  });
  TimeSystem::TimeUpdated.Add(this, [this] {
    UpdateRefreshInText();
    if (!_manager) return;
    // The database login may finish after the tab opened: the first sync waits for it.
    if (!_synced) {
      TrySync();
    } else {
      _manager->CheckIfNewWeek();
    }
  });
  SetOnlineOfflineUI();
  UpdateRefreshInText();
  // Reset before TrySync, which sets it again on success. Without the reset a reopened tab would
  // only check for a new week and keep showing old data.
  _synced = false;
  TrySync();
}

// Starts a full sync if there is a manager, no transfer is running, a user is logged in and the
// connection is up. Any other case returns with _synced unchanged, so after enabling the next time
// event tries again.
void ArenaTab::TrySync() {
  if (!_manager || _manager->readWriteBusy() || OwnUserId().empty()) return;
  const bool online = _services.isOnline ? _services.isOnline() : TimeSystem::isOnline();
  if (!online) return;
  // Set before the call, so it means that a sync was started, not that it succeeded. Failures show
  // up through the error panel, whose button calls Retry.
  _synced = true;
  _manager->ReadWriteAllIfOnline();
}

void ArenaTab::OnDisable() {
  // Takes off both handlers under the same key, this, that OnEnable used. They capture the bare
  // pointer, so they must not stay registered, and enabling again would otherwise add them twice.
  TimeSystem::ConnectivityStatusUpdated.Remove(this);
  TimeSystem::TimeUpdated.Remove(this);
}

void ArenaTab::ShowTab(int index) {
  for (std::size_t i = 0; i < _arenaTabs.size(); ++i) _arenaTabs[i]->SetActive(static_cast<int>(i) == index);
  for (std::size_t i = 0; i < _tabButtons.size(); ++i) {
    if (auto* image = _tabButtons[i]->gameObject().GetComponent<engine::Image>()) {
      image->SetColor(static_cast<int>(i) == index ? W::ACCENT : HexColor("#5C4B43"));
    }
  }
}

void ArenaTab::ShowNormalTabUI() {
  _normalTabUI->SetActive(true);
  _infoTabUI->SetActive(false);
}

// Leaves the pages' own active flags alone and hides just their container. Index 3 is the
// information button, which is coloured here because ShowTab is not called on this path.
void ArenaTab::ShowInfoTabUI() {
  _normalTabUI->SetActive(false);
  _infoTabUI->SetActive(true);
  for (std::size_t i = 0; i < _tabButtons.size(); ++i) {
    if (auto* image = _tabButtons[i]->gameObject().GetComponent<engine::Image>())
      image->SetColor(i == 3 ? W::ACCENT : HexColor("#5C4B43"));
  }
}

bool ArenaTab::onlineShown() const { return _onlineUI != nullptr && _onlineUI->activeSelf(); }
bool ArenaTab::offlineShown() const { return _offlineUI != nullptr && _offlineUI->activeSelf(); }

// Picks one panel of three: an error hides both the online and the offline panel, whatever the
// connection. A missing manager counts as offline, even with a working connection.
void ArenaTab::SetOnlineOfflineUI() {
  const bool online = _manager != nullptr && (_services.isOnline ? _services.isOnline() : TimeSystem::isOnline());
  _onlineUI->SetActive(online && !_errorHasOccurred);
  _offlineUI->SetActive(!online && !_errorHasOccurred);
}

void ArenaTab::UpdateRefreshInText() {
  if (_refreshInText == nullptr) return;
  TimeSpan left = TimeSystem::GetTimeUntilNextWeek();
  // A week that has just ended can give a negative rest; it is cut to zero so the countdown never
  // shows a minus sign.
  if (left < TimeSpan{}) left = TimeSpan{};
  // The day part appears only from one full day on: 1 day, 2 hours, 3 minutes and 4 seconds reads
  // "1d 02:03:04", while under a day it is just "02:03:04".
  const std::string days = left.days() > 0 ? fmt::format("{}d ", left.days()) : std::string();
  _refreshInText->SetText(fmt::format("{} {}{}{:02}:{:02}:{:02}{}", W::Local("id_arena_new_week_in"), ColorPalette::turqoise(),
                                      days, left.hours(), left.minutes(), left.seconds(), ColorPalette::colorEnd()));
}

void ArenaTab::SetErrorUI(bool errorHasOccurred) {
  _errorHasOccurred = errorHasOccurred;
  _errorUI->SetActive(errorHasOccurred);
  SetOnlineOfflineUI();
}

void ArenaTab::SetThisPlayerUI(const ArenaUserData& thisPlayerData) {
  if (_thisPlayerDisplay != nullptr) _thisPlayerDisplay->SetUI(thisPlayerData, true);
}

// Fills the ranking rows in list order. A null list counts as empty, rows without a record are
// hidden, and records beyond the number of rows are left out. The rows get false for the battle
// option, so a ranking entry can be viewed but not fought.
void ArenaTab::SetRankingsTabUI(const std::vector<ArenaUserData>* arenaUsers) {
  const std::size_t count = arenaUsers != nullptr ? arenaUsers->size() : 0;
  for (std::size_t i = 0; i < _topPlayersDisplays.size(); ++i) {
    if (i < count) {
      _topPlayersDisplays[i]->SetUI((*arenaUsers)[i], false);
    } else {
      _topPlayersDisplays[i]->Hide();
    }
  }
  // Up to six rows need no scrolling; beyond, the list scrolls to its last shown row.
  _rankingsScrollOffset = 0.0f;
  const std::size_t shown = std::min(count, _topPlayersDisplays.size());
  if (shown > static_cast<std::size_t>(BASE_DISPLAY_AMOUNT)) {
    // The distance between the sixth row and the last shown one. With ten rows these lie at -770
    // and -1330, so the offset is 560, four steps of 140.
    _rankingsScrollOffset = _topPlayersDisplays[BASE_DISPLAY_AMOUNT - 1]->gameObject().rectTransform()->anchoredPosition().y -
                            _topPlayersDisplays[shown - 1]->gameObject().rectTransform()->anchoredPosition().y;
  }
  // The height covers the shown rows plus 20 units, so ten rows give 1420. The size must be set
  // before FitLimitsToContent, which would otherwise work with the old height.
  _rankingsContent->rectTransform()->SetSizeDelta({1040.0f, RANKING_ROW_STEP * static_cast<float>(shown) + 20.0f});
  _rankingsContent->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
  if (auto* scroll = _rankingsContent->parent() != nullptr ? _rankingsContent->parent()->GetComponent<engine::ScrollView>()
                                                             : nullptr) {
    scroll->FitLimitsToContent();
  }
}

// Takes the opponents from the saved arena data, not from an argument, so the save must hold the
// new list before the manager calls this. The flag affects only whether the refresh button can be
// pressed; the button itself becomes visible either way.
void ArenaTab::SetBattleTabUI(bool refreshPossible) {
  const auto& players = SaveMaster::arenaData().playersToBattle();
  for (std::size_t i = 0; i < _playersToBattleDisplays.size(); ++i) {
    if (i < players.size()) {
      _playersToBattleDisplays[i]->SetUI(players[i], true);
    } else {
      _playersToBattleDisplays[i]->Hide();
    }
  }
  _refreshButton->ForceNotInteractable(!refreshPossible);
  _refreshButton->gameObject().SetActive(true);
  _refreshText->SetActive(true);
}

void ArenaTab::SetDefenseTabUI(const std::vector<CardData>& cardData) {
  std::string text;
  for (std::size_t i = 0; i < cardData.size(); ++i) {
    const CardSO* card = cardData[i].cardSO();
    const std::string name = card != nullptr ? card->cardName().value().value_or(card->objectName()) : cardData[i].objectName();
    // Writes two cards per line: card 0 has no separator, odd ones follow after four spaces and
    // even ones begin a new line. A card without an asset falls back to its stored object name.
    text += fmt::format("{}{} {}", i == 0 ? "" : (i % 2 == 0 ? "\n" : "    "), name, cardData[i].level());
  }
  _defenceCardsText->SetText(text);
  SetSaveButtonInteractable();
}

void ArenaTab::SetSaveButtonInteractable() {
  _saveButton->SetInteractable(_manager != nullptr && _arenaDefenseDeckSelector->deckIsValid());
}

void ArenaTab::SetNoOtherPlayersText(bool noOtherPlayers) { _noOtherPlayersText->SetActive(noOtherPlayers); }

void ArenaTab::SetRankChangeUI(const ArenaUserData& currentPlayerData, const ArenaUserData& currentEnemyData) {
  _battleFinished->Show(currentPlayerData, currentEnemyData);
}

// Opens the popup once the record has its defence deck. The manager may have to fetch it first, so
// the rest runs in a callback that can come after the tap has returned.
void ArenaTab::ShowDetailedArenaPlayerDisplay(ArenaUserData& arenaUserData, bool allowBattleOption) {
  if (!_manager) return;
  // The row's own record keeps the fetched deck, so opening it again reads nothing.
  engine::Ref<ArenaTab> self(this);
  ArenaUserData* record = &arenaUserData;
  _manager->LoadDefenceSetupIfNeeded(arenaUserData, [self, record, allowBattleOption] {
    ArenaTab* tab = self.get();
    // The tab is tested before the record is touched, because the record lives in one of the tab's
    // rows and goes with it. A record still without cards means there is nothing to show, so the
    // popup stays closed.
    if (tab == nullptr || record->leanCardDataEmpty()) return;
    if (allowBattleOption) tab->_playerDataOnBattleUIopen = tab->_manager->thisPlayerData();
    // Keeps a copy of the opponent, so StartBattle uses the record the popup was opened with, even
    // if a refresh has since filled the row with another player.
    tab->_enemyDataOnBattleUIopen = *record;
    tab->_detailed->Show(*record, allowBattleOption);
  });
}

void ArenaTab::StartBattle() {
  if (!_manager || !_enemyDataOnBattleUIopen) return;
  // The manager makes the final decision, using the deck selected at the moment of the tap. On
  // refusal the button state is worked out again and nothing is saved; otherwise a local save is
  // requested.
  const auto refusal =
      _manager->StartBattle(*_enemyDataOnBattleUIopen, _detailed->deckSelector()->deckNrSelected(), entryCostItem());
  if (refusal != ArenaManager::StartRefusal::None) {
    spdlog::warn("Arena: the battle did not start ({})", static_cast<int>(refusal));
    _detailed->SetBattleButtonInteractable();
    return;
  }
  SaveMaster::RequestLocalSave();
}

void ArenaTab::SaveDefence() {
  // The deck is tested again even though the button is disabled for an invalid one, so this stays
  // correct when called from elsewhere.
  if (!_manager || !_arenaDefenseDeckSelector->deckIsValid()) return;
  PlayerData& player = SaveMaster::playerData();
  const DeckData& deck = player.GetDeckData(_arenaDefenseDeckSelector->deckNrSelected());
  // A deck with a fixed hero brings its own; any other deck defends with the hero the player has
  // selected now. That choice is sent with this save, so selecting another hero later does not
  // call this again.
  const HeroSO* hero = deck.hasFixedHero() ? SOLibrary::GetHeroSO(deck.fixedHeroName()) : player.GetSelectedHero();
  _manager->SaveArenaDefenseSetup(deck.cardSONames(), hero, deck.cardBacksideIndex());
}

}  // namespace vestrel
