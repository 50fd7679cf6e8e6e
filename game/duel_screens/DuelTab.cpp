/*
 * Builds the duel tab in code: a ranked and a casual page under two headers, and three full-screen
 * overlays for the opponent search, a new season and a rank-up. Build makes the overlays first,
 * then the display that drives the tab, then the pages, and last hands the collected parts to that
 * display. Click handlers hold engine references instead of raw pointers, so a click after the
 * target is gone does nothing. HomeServices prepares the callbacks through which the display
 * reaches the lobby manager and the minimum version check.
 */
#include "game/duel_screens/DuelTab.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/AppServices.h"
#include "game/arena/DatabaseVersionValidator.h"
#include "game/general/ArenaSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/multiplayer/JoinLobbyErrorIcon.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/multiplayer/LobbyScreen.h"
#include "game/multiplayer/MatchmakingDisplay.h"
#include "game/multiplayer/NewSeasonDisplay.h"
#include "game/multiplayer/RankDisplay.h"
#include "game/multiplayer/RankUpDisplay.h"
#include "game/multiplayer/RankedChangesHandler.h"
#include "game/multiplayer/SeasonEndsInText.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/ExitButton.h"
#include "game/ui/ItemBoxTile.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/Header.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/MessageDisplay.h"
#include "game/ui/general/ProgressBar.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextButton.h"
#include "game/ui/general/TextHeaders.h"
#include "game/ui/general/UiParts.h"
#include "platform/online/IRealtimeDb.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_parts::Fill;
using ui_parts::Label;
using ui_parts::Localised;
using ui_parts::MakeTextButton;
using ui_parts::Place;
using ui_parts::Stretched;

// The canvas size the overlays are laid out for. Positions count from the centre, so x runs from
// -540 to 540 and y from -960 to 960.
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;
constexpr Vector2 CENTRE{0.5f, 0.5f};
// Above the rewards popup, which the rank-up screen holds back; the queue above the input block,
// which stays up while the search runs, so its two buttons can still be pressed.
constexpr int CELEBRATION_SORTING = 35;
constexpr int QUEUE_SORTING = 60;
// The two pickers need different keys, since each key is what tells its DeckSelector apart from
// the other.
constexpr const char* CASUAL_DECK_KEY = "deckSelector_casualMatch";
constexpr const char* RANKED_DECK_KEY = "deckSelector_rankedMatch";

const Color BACKGROUND = HexColor("#1F2A36");
const Color PANEL = HexColor("#F4EBD9");
const Color INK = HexColor("#3B2F2A");
const Color LIGHT = HexColor("#E8E2D6");
const Color GOLD = HexColor("#F9D56E");
const Color ACCENT = HexColor("#C8553D");
const Color GREEN = HexColor("#2E7D4F");
const Color BLUE = HexColor("#2E6A9E");
const Color DIM = HexColor("#3A4A5C");

// For texts that may carry style tags, which would otherwise show as plain characters.
engine::Text* RichLabel(GameObject* object, float size, Color color) {
  engine::Text* text = Label(object, size, color);
  text->SetRichText(true);
  return text;
}

// The localizer is returned rather than the text, so that the caller can still change the key or
// its arguments.
TextLocalizerUI* RichLocalised(GameObject* object, const LocalisedString& key, float size, Color color) {
  TextLocalizerUI* text = Localised(object, key, size, color);
  text->textField()->SetRichText(true);
  return text;
}

// A rank badge: the icon with the rank's name below it.
RankDisplay* MakeBadge(GameObject* parent, const char* name, Vector2 position, float iconSize, float textSize,
                       Color textColor) {
  // The box is wider than the icon to leave room for long rank names: an icon of 250 with text of
  // 54 gives a box of 410 by 358.
  GameObject* badge = Place(parent, name, CENTRE, position, {iconSize + 160.0f, iconSize + textSize * 2.0f});
  // Anchored to the top edge and moved down by half its height, so the icon's upper edge meets
  // that of the badge.
  GameObject* iconObject = Place(badge, "Icon", {0.5f, 1.0f}, {0.0f, -iconSize / 2.0f}, {iconSize, iconSize});
  engine::Image* icon = Fill(iconObject, Color::White());
  icon->SetPreserveAspect(true);
  // The key starts empty because the rank is not known yet; the RankDisplay gets this label and
  // the icon to fill in.
  TextLocalizerUI* text =
      Localised(Place(badge, "Rank Name", {0.5f, 0.0f}, {0.0f, textSize * 0.8f}, {iconSize + 160.0f, textSize * 1.5f}),
                LocalisedString(), textSize, textColor);
  text->textField()->SetBold(true);
  auto* display = badge->AddComponent<RankDisplay>();
  display->Setup(text, icon);
  return display;
}

// A deck picker: the chosen deck's name on a button that opens the deck list.
DeckSelector* MakeDeckPicker(GameObject* parent, const char* captionKey, Vector2 position, const char* key,
                             DeckSelectionDisplay* deckList) {
  // The caption sits 90 units above the picker's centre, so moving the picker moves both.
  Localised(Place(parent, "Deck Caption", CENTRE, {position.x, position.y + 90.0f}, {700.0f, 60.0f}),
            LocalisedString(captionKey), 38.0f, LIGHT);
  // The button is made with an empty click handler, because DeckSelector::OnButton below takes it
  // over together with the deck list.
  engine::Button* button =
      ui_parts::FilledButton(parent, "Deck Picker", CENTRE, position, {620.0f, 110.0f}, HexColor("#4A3B34"), {});
  engine::Text* deckName = Label(Stretched(&button->gameObject(), "Deck Name"), 46.0f, Color::White());
  return DeckSelector::OnButton(button, deckName, key, deckList);
}

// MenuParts and the screens keep the plain engine button, while MakeTextButton returns the wrapper
// around it.
engine::Button* ButtonOf(TextButton* button) { return button->button(); }

// A canvas with a dark backdrop that darkens from hidden (the screens darken it themselves).
struct Screen {
  GameObject* root = nullptr;
  FadePanel* backdrop = nullptr;
  GameObject* ui = nullptr;
};

// Shared frame of the three overlays. The caller adds its own component to root, places its
// content in ui and deactivates root when done.
Screen MakeScreen(engine::Scene& scene, const char* name, int sorting, Vector2 size) {
  Screen screen;
  screen.root = MakeScreenCanvas(scene, name, Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT}, sorting);
  GameObject* backdropObject = Stretched(screen.root, "Backdrop");
  engine::Image* backdropImage = Fill(backdropObject, Color{0.0f, 0.0f, 0.0f, 0.8f}, true);
  // Disabled until something darkens it. The queue screen, which has no reveal, enables this image
  // itself.
  backdropImage->SetEnabled(false);
  screen.backdrop = backdropObject->AddComponent<FadePanel>();
  screen.backdrop->Setup(backdropImage, false, false);
  // The panel is a sibling of the backdrop and not its child, so fading the backdrop leaves the
  // panel's own look alone.
  screen.ui = Place(screen.root, "UI", CENTRE, {0.0f, 0.0f}, size);
  Fill(screen.ui, PANEL, true);
  return screen;
}

// Reads the database's minimum version and opens the gate, shows the update message, or fails.
engine::Routine ValidateMinVersion(platform::IRealtimeDb* db, engine::Ref<MessageDisplay> message) {
  // Failures leave this routine as exceptions, so a caller must treat a throw as "version not
  // confirmed" and not as a finished check.
  if (db == nullptr) throw std::runtime_error("no database to read the minimum version from");
  // Shared between this routine and the database callback, so an answer that arrives after the
  // routine was dropped still has a valid place to go. The optional stays empty until then.
  auto answer = std::make_shared<std::optional<platform::DbValueResult>>();
  db->Get(std::string(DatabaseVersionValidator::MIN_VERSION_KEY),
          [answer](platform::DbValueResult result) { *answer = std::move(result); });
  // A named predicate: gcc destroys a lambda written inside the co_await twice, which released the
  // answer while this routine still read it (docs/engine.md's routine rules).
  const auto answered = [answer] { return answer->has_value(); };
  co_await engine::WaitUntil(answered);
  // The wait ends only once the optional holds a value, so both dereferences are valid here.
  const platform::DbValueResult result = std::move(**answer);
  const ArenaSettingsSO* settings = SOLibrary::arenaSettings();
  // Without arena settings the check runs with version 0 instead of stopping.
  const int version = settings != nullptr ? settings->currentVersion() : 0;
  using O = DatabaseVersionValidator::Outcome;
  // Apply gets whether the read worked, the value and our version. Two of its outcomes throw
  // below, UpdateRequired shows a message, and any other outcome ends the routine normally.
  const O outcome = DatabaseVersionValidator::Apply(!result.error, result.value, version);
  if (outcome == O::ReadFailed) throw std::runtime_error("the minimum version could not be read: " + result.error.message);
  if (outcome == O::NotAnInteger) throw std::runtime_error("\"minVersion\" is missing or not an integer");
  if (outcome == O::UpdateRequired) {
    // The message display may have been destroyed during the wait, so it is looked up only now.
    if (MessageDisplay* m = message.get()) {
      // A text without a translation is shown as an empty string.
      m->Show(LocalisedString(std::string(DatabaseVersionValidator::UPDATE_REQUIRED_TITLE)).value().value_or(""),
              LocalisedString(std::string(DatabaseVersionValidator::UPDATE_REQUIRED_TEXT)).value().value_or(""),
              false);
    }
  }
}

// Fills ranked with everything that changes with the player's rank, and menu with the deck picker
// and play button. Several parts share one spot on purpose: they are alternatives for the
// different rank states, and this function leaves them all active.
void BuildRankedPage(GameObject* page, const DuelTab::Services& services, RealtimeDuelDisplay::MenuParts& menu,
                     RealtimeDuelDisplay::RankedParts& ranked, RealtimeDuelDisplay* display) {
  // The 1 is only a starting argument for the season text; the localizer is kept in ranked so that
  // it can be replaced.
  ranked.seasonText = Localised(Place(page, "Season", CENTRE, {0.0f, 610.0f}, {900.0f, 80.0f}),
                                LocalisedString("id_season", 1.0f), 56.0f, GOLD);
  ranked.seasonText->textField()->SetBold(true);
  GameObject* endsIn = Place(page, "Season Ends In", CENTRE, {0.0f, 540.0f}, {900.0f, 60.0f});
  ranked.seasonEndsInText = endsIn->AddComponent<SeasonEndsInText>();
  ranked.seasonEndsInText->Setup(RichLabel(endsIn, 38.0f, LIGHT));

  ranked.rankDisplay = MakeBadge(page, "Rank", {0.0f, 330.0f}, 250.0f, 54.0f, GOLD);

  // This group and the max rank group below cover the same rectangle, and both have a badge at x
  // -380. If both were active, the two badges would be drawn over each other.
  ranked.currentNextRankUI = Place(page, "Current Next Rank", CENTRE, {0.0f, 90.0f}, {1000.0f, 200.0f});
  ranked.currentRankDisplay = MakeBadge(ranked.currentNextRankUI, "Current Rank", {-380.0f, 0.0f}, 110.0f, 34.0f, LIGHT);
  ranked.nextRankDisplay = MakeBadge(ranked.currentNextRankUI, "Next Rank", {380.0f, 0.0f}, 110.0f, 34.0f, LIGHT);
  ranked.maxRankUI = Place(page, "Max Rank", CENTRE, {0.0f, 90.0f}, {1000.0f, 200.0f});
  ranked.maxRankDisplay = MakeBadge(ranked.maxRankUI, "Max Rank", {-380.0f, 0.0f}, 110.0f, 34.0f, LIGHT);

  // The bar belongs to the page and not to a rank group, so it stays whichever group is active. It
  // spans x -230 to 230, and the 270-wide badges at -380 and 380 end at -245 and begin at 245,
  // which leaves 15 units on each side.
  GameObject* bar = Place(page, "Progress", CENTRE, {0.0f, 100.0f}, {460.0f, 56.0f});
  Fill(bar, HexColor("#17202A"));
  engine::Image* front = Fill(Stretched(bar, "Front"), HexColor("#48C9B0"));
  // A filled image shows progress by the part of it that is drawn, so its rectangle can stay
  // stretched over the whole bar.
  front->SetType(engine::Image::Type::Filled);
  front->SetFillMethod(engine::Image::FillMethod::Horizontal);
  engine::Text* progressText = Label(Stretched(bar, "Progress Text"), 38.0f, Color::White());
  progressText->SetBold(true);
  ranked.progress = bar->AddComponent<ProgressBar>();
  ranked.progress->Setup(front, progressText);

  // The first of three lines at y -40, of which one fits at a time: wins to the next rank, wins to
  // the final reward, or final reward obtained.
  ranked.winsNeededToRankUpText = RichLocalised(Place(page, "Wins To Rank Up", CENTRE, {0.0f, -40.0f}, {940.0f, 70.0f}),
                                                LocalisedString("id_wins_needed_to_rank_up"), 42.0f, LIGHT);
  ranked.winsNeededForFinalRewardText =
      RichLocalised(Place(page, "Wins For Final Reward", CENTRE, {0.0f, -40.0f}, {940.0f, 70.0f}),
                    LocalisedString("id_wins_needed_for_final_reward"), 42.0f, LIGHT);
  // Kept as an object and not as a localizer, since its text is fixed and it only needs switching
  // on and off. The two reward captions below are kept the same way.
  ranked.finalRewardObtainedText = Place(page, "Final Reward Obtained", CENTRE, {0.0f, -40.0f}, {940.0f, 70.0f});
  Localised(ranked.finalRewardObtainedText, LocalisedString("id_final_reward_obtained"), 42.0f, GOLD);
  ranked.rankUpRewardText = Place(page, "Rank Up Reward", CENTRE, {0.0f, -130.0f}, {900.0f, 60.0f});
  Localised(ranked.rankUpRewardText, LocalisedString("id_rank_up_reward"), 38.0f, LIGHT);
  ranked.finalRewardText = Place(page, "Final Reward", CENTRE, {0.0f, -130.0f}, {900.0f, 60.0f});
  Localised(ranked.finalRewardText, LocalisedString("id_final_reward"), 38.0f, LIGHT);
  // One reward box serves both captions above it.
  ranked.rankUpRewardItemBox = ItemBoxTile::Build(page, "Reward", CENTRE, {0.0f, -250.0f}, 160.0f);

  // The selector is stored in menu and not in ranked, next to its casual counterpart.
  menu.deckSelectorRankedMatch = MakeDeckPicker(page, "id_ranked_deck", {0.0f, -500.0f}, RANKED_DECK_KEY, services.deckList);
  // The display lives on another object than this page, so the handler must check that it still
  // exists.
  engine::Ref<RealtimeDuelDisplay> ref(display);
  menu.playRankedMatchButton = ButtonOf(MakeTextButton(page, "Play Ranked", LocalisedString("id_play_ranked"), CENTRE,
                                                       {0.0f, -680.0f}, {600.0f, 140.0f}, GREEN, [ref] {
                                                         if (RealtimeDuelDisplay* d = ref.get()) d->PlayRankedMatch();
                                                       }));
}

// Takes services by non-const reference because it may fill in showJoinLobbyError. It must
// therefore run before the display receives services.duel.
void BuildCasualPage(GameObject* page, DuelTab::Services& services, RealtimeDuelDisplay::MenuParts& menu,
                     RealtimeDuelDisplay* display) {
  engine::Ref<RealtimeDuelDisplay> ref(display);
  menu.deckSelectorCasualMatch = MakeDeckPicker(page, "id_casual_deck", {0.0f, 480.0f}, CASUAL_DECK_KEY, services.deckList);
  menu.playQuickMatchButton =
      ButtonOf(MakeTextButton(page, "Quick Match", LocalisedString("id_quick_match"), CENTRE, {0.0f, 260.0f},
                              {640.0f, 140.0f}, GREEN, [ref] { if (RealtimeDuelDisplay* d = ref.get()) d->PlayQuickMatch(); }));
  menu.createPrivateLobbyButton =
      ButtonOf(MakeTextButton(page, "Create Private Lobby", LocalisedString("id_create_private_lobby"), CENTRE,
                              {0.0f, 80.0f}, {640.0f, 140.0f}, BLUE,
                              [ref] { if (RealtimeDuelDisplay* d = ref.get()) d->CreatePrivateLobby(); }));

  // Field and join button share a row: the field spans x -370 to 30 and the button 50 to 410, so
  // widening either one uses up the gap of 20.
  GameObject* fieldObject = Place(page, "Join Code", CENTRE, {-170.0f, -130.0f}, {400.0f, 120.0f});
  Fill(fieldObject, Color::White(), true);
  auto* field = fieldObject->AddComponent<engine::InputField>();
  engine::Text* fieldText = Label(Stretched(fieldObject, "Text"), 56.0f, INK);
  field->SetTextComponent(fieldText);
  GameObject* placeholder = Stretched(fieldObject, "Placeholder");
  Localised(placeholder, LocalisedString("id_join_code_hint"), 44.0f, HexColor("#9A8C80"));
  // Localised returns the localizer, so the text it writes to is fetched from the same object.
  field->SetPlaceholder(placeholder->GetComponent<engine::Text>());
  field->SetContentType(engine::InputField::ContentType::Alphanumeric);
  // The limit comes from the display that uses the code, so the field cannot accept a longer one
  // than the display expects.
  field->SetCharacterLimit(RealtimeDuelDisplay::JOIN_CODE_LENGTH);
  menu.joinInput = field;
  menu.joinPrivateLobbyButton =
      ButtonOf(MakeTextButton(page, "Join Private Lobby", LocalisedString("id_join_private_lobby"), CENTRE,
                              {230.0f, -130.0f}, {360.0f, 120.0f}, BLUE,
                              [ref] { if (RealtimeDuelDisplay* d = ref.get()) d->JoinPrivateLobby(); }));
  // Blinks under the join field when a code finds no lobby (unless the caller shows it elsewhere).
  engine::Ref<JoinLobbyErrorIcon> error(LobbyScreen::BuildJoinErrorIcon(page, {0.0f, -250.0f}));
  // A handler given by the caller wins; the icon is built either way but is then not connected
  // here.
  if (!services.duel.showJoinLobbyError) {
    services.duel.showJoinLobbyError = [error] { if (JoinLobbyErrorIcon* e = error.get()) e->Show(); };
  }
}

}  // namespace

// Collects what the home screen's duel display needs. Each callback captures its own pointers or
// references by value, so none depends on app or the returned struct staying in place.
RealtimeDuelDisplay::Services DuelTab::HomeServices(const AppServices& app, LevelManager* levelManager,
                                                    InputBlocker* inputBlocker, ItemDisplay* itemDisplay,
                                                    MessageDisplay* message) {
  RealtimeDuelDisplay::Services services;
  services.inputBlocker = inputBlocker;
  services.levelManager = levelManager;
  services.itemDisplay = itemDisplay;
  services.device = app.device;
  platform::IRealtimeDb* db = app.realtimeDb;
  engine::Ref<MessageDisplay> messageRef(message);
  // Each call starts a new check, so a failed one can be tried again.
  services.validateMinVersion = [db, messageRef] { return ValidateMinVersion(db, messageRef); };
  // The lobby manager lives for the whole run when the app has one; without it the buttons stay off.
  LobbyManager* manager = app.lobbyManager != nullptr ? app.lobbyManager : LobbyManager::instance();
  // Without a manager the lobby callbacks and event pointers keep their defaults, so whoever uses
  // these services must test them first.
  if (manager != nullptr) {
    engine::Ref<LobbyManager> ref(manager);
    // If the manager is gone by the time of the call, an empty routine is returned and no search
    // begins. The other lobby actions follow the same pattern.
    services.quickMatch = [ref] { return ref ? ref->CreateOrJoinLobbyQuickMatch() : engine::Routine(); };
    services.createPrivateLobby = [ref] { return ref ? ref->CreatePrivateLobby() : engine::Routine(); };
    // The code is taken by value and moved on, so the routine does not depend on a string owned by
    // the caller.
    services.joinPrivateLobby = [ref](std::string code) {
      return ref ? ref->JoinPrivateLobby(std::move(code)) : engine::Routine();
    };
    services.rankedMatch = [ref] { return ref ? ref->CreateOrJoinLobbyRankedMatch() : engine::Routine(); };
    services.lobbyCode = [ref] { return ref ? ref->lobbyJoinCode() : std::string(); };
    // These point at events inside the manager and are valid only while it lives. The owner is set
    // along with them so that its lifetime can be checked before the events are touched.
    services.connectedToLobby = &manager->ConnectedToLobby;
    services.joinLobbyFailed = &manager->JoinLobbyFailed;
    services.lobbyEventsOwner = manager;
  }
  return services;
}

// Returns the queue hidden and fully wired, apart from CancelButtonClicked, which Build connects.
MatchmakingDisplay* DuelTab::BuildQueueScreen(engine::Scene& scene) {
  Screen screen = MakeScreen(scene, "Ranked Queue", QUEUE_SORTING, {880.0f, 960.0f});
  Localised(Place(screen.ui, "Title", CENTRE, {0.0f, 360.0f}, {800.0f, 110.0f}), LocalisedString("id_searching_opponent"),
            58.0f, INK)
      ->textField()
      ->SetBold(true);
  engine::Text* timer = Label(Place(screen.ui, "Timer", CENTRE, {0.0f, 170.0f}, {500.0f, 200.0f}), 150.0f, ACCENT);
  timer->SetBold(true);
  // The hint has no key yet; the queue component receives the localizer and can set one.
  TextLocalizerUI* hint = Localised(Place(screen.ui, "Hint", CENTRE, {0.0f, -20.0f}, {780.0f, 150.0f}), LocalisedString(),
                                    38.0f, HexColor("#5C4B43"));
  // Added before the buttons because their handlers need a reference to it.
  auto* queue = screen.root->AddComponent<MatchmakingDisplay>();
  engine::Ref<MatchmakingDisplay> ref(queue);
  TextButton* bot = MakeTextButton(screen.ui, "Fight Bot", LocalisedString("id_fight_bot"), CENTRE, {0.0f, -210.0f},
                                   {560.0f, 130.0f}, GREEN, [ref] { if (MatchmakingDisplay* q = ref.get()) q->FightBot(); });
  TextButton* cancel = MakeTextButton(screen.ui, "Cancel", LocalisedString("id_cancel_search"), CENTRE, {0.0f, -370.0f},
                                      {560.0f, 120.0f}, ACCENT, [ref] { if (MatchmakingDisplay* q = ref.get()) q->Cancel(); });
  // The backdrop is shown at once here: the queue has no reveal of its own.
  screen.backdrop->gameObject().GetComponent<engine::Image>()->SetEnabled(true);
  // The component sits on the same root that it is given to show and hide.
  queue->Setup(screen.root, screen.backdrop);
  // The parts are matched by position, so the order cancel, bot, hint, timer must follow the
  // declaration.
  queue->SetParts({cancel->button(), bot->button(), hint, timer});
  // Deactivated last, once all children and handlers are in place.
  screen.root->SetActive(false);
  return queue;
}

// The rewards manager is only passed through to the display.
RankUpDisplay* DuelTab::BuildRankUpScreen(engine::Scene& scene, BattleRewardsManager* battleRewards) {
  Screen screen = MakeScreen(scene, "Rank Up", CELEBRATION_SORTING, {900.0f, 1200.0f});
  Localised(Place(screen.ui, "Title", CENTRE, {0.0f, 500.0f}, {840.0f, 130.0f}), LocalisedString("id_rank_up"), 84.0f, ACCENT)
      ->textField()
      ->SetBold(true);
  RankDisplay* badge = MakeBadge(screen.ui, "Rank", {0.0f, 200.0f}, 300.0f, 60.0f, INK);
  // The caption is kept as an object so that the display can show or hide it apart from the badge
  // and the reward box.
  GameObject* caption = Place(screen.ui, "Rewards Text", CENTRE, {0.0f, -110.0f}, {800.0f, 80.0f});
  Localised(caption, LocalisedString("id_rank_up_rewards"), 48.0f, INK);
  ItemBox* box = ItemBoxTile::Build(screen.ui, "Reward", CENTRE, {0.0f, -270.0f}, 200.0f);
  auto* display = screen.root->AddComponent<RankUpDisplay>();
  engine::Ref<RankUpDisplay> ref(display);
  // Closing goes through HideUI and not SetActive, so the display handles its own way out.
  MakeTextButton(screen.ui, "Close", LocalisedString("id_continue"), CENTRE, {0.0f, -480.0f}, {440.0f, 130.0f}, GREEN,
                 [ref] { if (RankUpDisplay* d = ref.get()) d->HideUI(); });
  display->Setup(screen.root, screen.backdrop);
  // The panel goes in first, separately from the root given to Setup, so the content can be
  // revealed apart from the backdrop. The order must match the declaration here too.
  display->SetParts({screen.ui, badge, caption, box, battleRewards});
  screen.root->SetActive(false);
  return display;
}

// Built like the rank-up screen and at the same sorting order, but with season texts in place of a
// reward.
NewSeasonDisplay* DuelTab::BuildNewSeasonScreen(engine::Scene& scene) {
  Screen screen = MakeScreen(scene, "New Season", CELEBRATION_SORTING, {900.0f, 1100.0f});
  // The argument 1 stands in until the real season number is set.
  TextLocalizerUI* season = Localised(Place(screen.ui, "Season", CENTRE, {0.0f, 440.0f}, {840.0f, 120.0f}),
                                      LocalisedString("id_season", 1.0f), 84.0f, ACCENT);
  season->textField()->SetBold(true);
  TextLocalizerUI* begun = Localised(Place(screen.ui, "New Season Has Begun", CENTRE, {0.0f, 320.0f}, {840.0f, 90.0f}),
                                     LocalisedString("id_new_season_has_begun"), 50.0f, INK);
  RankDisplay* badge = MakeBadge(screen.ui, "Rank", {0.0f, 20.0f}, 280.0f, 58.0f, INK);
  TextLocalizerUI* rank = Localised(Place(screen.ui, "Current Rank", CENTRE, {0.0f, -270.0f}, {840.0f, 80.0f}),
                                    LocalisedString("id_current_rank"), 44.0f, INK);
  auto* display = screen.root->AddComponent<NewSeasonDisplay>();
  engine::Ref<NewSeasonDisplay> ref(display);
  MakeTextButton(screen.ui, "Close", LocalisedString("id_continue"), CENTRE, {0.0f, -430.0f}, {440.0f, 130.0f}, GREEN,
                 [ref] { if (NewSeasonDisplay* d = ref.get()) d->HideUI(); });
  display->Setup(screen.root, screen.backdrop);
  // The season goes in as a localizer because its number changes, while the other two lines go in
  // as plain text fields and keep the keys set above.
  display->SetParts({screen.ui, season, begun->textField(), rank->textField(), badge});
  screen.root->SetActive(false);
  return display;
}

// Builds everything once and returns the pieces the caller needs. Services is a copy, so what is
// added to it here does not reach the caller's own struct.
DuelTab::Built DuelTab::Build(engine::Scene& scene, GameObject* parent, Services services) {
  Built built;
  // The overlays come first because the changes handler and the display's services both refer to
  // them.
  built.queue = BuildQueueScreen(scene);
  // The queue's cancel withdraws the lobby manager's search (the bot fight cancels first, too).
  if (LobbyManager* manager = LobbyManager::instance()) {
    // Connected only when a manager exists at this moment; one created later would not be told
    // about a cancel.
    engine::Ref<LobbyManager> ref(manager);
    built.queue->CancelButtonClicked = [ref] { if (LobbyManager* m = ref.get()) m->CancelMatchmaking(); };
  }
  built.newSeason = BuildNewSeasonScreen(scene);
  built.rankUp = BuildRankUpScreen(scene, services.battleRewards);
  // A separate scene object and not a child of the tab, so hiding the tab does not deactivate the
  // display or the changes handler.
  GameObject* holder = scene.CreateGameObject("Realtime Duel");
  holder->AddComponent<RankedChangesHandler>()->Setup(built.queue, built.rankUp);
  built.display = holder->AddComponent<RealtimeDuelDisplay>();
  // Kept as a local for the page builders, which wrap it in references before its own Setup has
  // run. That is fine because they only store it for later clicks.
  RealtimeDuelDisplay* display = built.display;

  built.tab = Stretched(parent, "Tab Duels");
  Fill(built.tab, BACKGROUND, true);
  Localised(Place(built.tab, "Title", CENTRE, {-120.0f, 860.0f}, {760.0f, 110.0f}), LocalisedString("id_duels"), 76.0f, GOLD)
      ->textField()
      ->SetBold(true);
  // Copied into the handler, since services ends with this function while the button lives on. An
  // empty callback is allowed and makes the button do nothing.
  std::function<void()> closed = services.closed;
  TextButton* home = MakeTextButton(built.tab, "Home Button", LocalisedString("id_back_to_map"), CENTRE, {380.0f, 860.0f},
                                    {280.0f, 96.0f}, ACCENT, [closed] { if (closed) closed(); });
  home->gameObject().AddComponent<ExitButton>()->Setup(home->button());  // the back key leads to the map too

  RealtimeDuelDisplay::MenuParts menu;
  RealtimeDuelDisplay::RankedParts ranked;
  // Online and offline content are siblings, so the display can swap them as a whole. Headers and
  // pages go under the online part and disappear with it, while the title and home button stay.
  menu.onlineUI = Stretched(built.tab, "Online");
  menu.offlineUI = Place(built.tab, "Offline", CENTRE, {0.0f, 0.0f}, {900.0f, 300.0f});
  Localised(menu.offlineUI, LocalisedString("id_duel_offline"), 50.0f, LIGHT);

  GameObject* bar = Place(menu.onlineUI, "Tabs", CENTRE, {0.0f, 740.0f}, {1000.0f, 110.0f});
  // Created before the headers so that it lies behind them.
  GameObject* titleBar = Place(bar, "Title Bar", CENTRE, {}, {1000.0f, 110.0f});
  Fill(titleBar, DIM);
  std::vector<Header*> headers;
  // The order here fixes the tab indices, ranked 0 and casual 1, and must match the order of
  // menu.tabs below.
  for (const char* key : {"id_duel_tab_ranked", "id_duel_tab_casual"}) {
    GameObject* object = Place(bar, key, CENTRE, {}, {480.0f, 100.0f});
    // Fully transparent, but it gives the button an area that can be clicked.
    Fill(object, Color{0, 0, 0, 0}, true);
    object->AddComponent<engine::Button>();
    // Added before the label so that the highlight lies behind the text.
    GameObject* selected = Stretched(object, "Selected");
    Fill(selected, ACCENT);
    TextLocalizerUI* text = Localised(Stretched(object, "Label"), LocalisedString(key), 46.0f, Color::White());
    auto* header = object->AddComponent<Header>();
    header->Setup(selected, text->textField());
    headers.push_back(header);
  }
  auto* tabs = bar->AddComponent<TextHeaders>();
  // The layout values are set before Setup and SetHeaderPositions, which need them. Two headers
  // across 1000 units leave 500 for each, enough for their width of 480. All were created at the
  // centre, so without the positioning call they would lie on top of each other.
  tabs->headersShown = 2;
  tabs->width = 1000.0f;
  tabs->normalTextColor = LIGHT;
  tabs->Setup(titleBar, headers);
  tabs->SetHeaderPositions();
  for (std::size_t i = 0; i < headers.size(); ++i) {
    engine::Ref<TextHeaders> tabsRef(tabs);
    // Copied for each header, because a handler that captured the loop variable by reference would
    // read it after the loop had ended.
    const int index = static_cast<int>(i);
    headers[i]->gameObject().GetComponent<engine::Button>()->onClick.Add([tabsRef, index] {
      if (TextHeaders* t = tabsRef.get()) t->MoveToTab(index);
    });
  }
  menu.textHeaders = tabs;
  built.headers = tabs;

  GameObject* rankedPage = Stretched(menu.onlineUI, "Ranked Page");
  GameObject* casualPage = Stretched(menu.onlineUI, "Casual Page");
  // Index 0 must be the ranked page, as in the header loop.
  menu.tabs = {rankedPage, casualPage};
  // Both builders must run before the display's setup calls: they fill menu and ranked, and the
  // casual one may also add the join error handler to services.duel.
  BuildRankedPage(rankedPage, services, menu, ranked, display);
  BuildCasualPage(casualPage, services, menu, display);

  // Replaces any overlays the caller put in the services with the ones built here.
  services.duel.matchmakingDisplay = built.queue;
  services.duel.newSeasonDisplay = built.newSeason;
  // The services go in first and the parts after them, when menu and ranked are complete. Anything
  // added to either struct after these calls might not reach the display.
  display->Setup(services.duel);
  display->SetMenuParts(menu);
  display->SetRankedParts(ranked);
  return built;
}

}  // namespace vestrel
