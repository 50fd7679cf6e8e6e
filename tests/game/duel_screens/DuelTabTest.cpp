/*
 * Drives the duel tab through a real scene with game content loaded, and checks what its buttons,
 * screens and saved data do. The DuelTabTest fixture resets the static game state, sets a fixed
 * clock, and hands DuelTab::Build a set of services whose lobby calls are small coroutines that
 * count, wait or throw. A test usually prepares the saved ladder, calls Build, presses something
 * through the display and runs frames so that pending routines advance, then reads the scene, the
 * counters or SaveMaster. State the tab reads while it is built has to be in place before Build. A
 * last test outside the fixture checks the text of the season countdown.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/LevelManager.h"
#include "game/arena/DatabaseVersionValidator.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/GameMode.h"
#include "game/content/FieldList.h"
#include "game/duel_screens/DuelTab.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/cards/CombatNetworkData.h"
#include "game/multiplayer/IDuelLobby.h"
#include "game/multiplayer/ILobbyDisplay.h"
#include "game/multiplayer/MatchmakingDisplay.h"
#include "game/multiplayer/NewSeasonDisplay.h"
#include "game/multiplayer/RankDisplay.h"
#include "game/multiplayer/RankUpDisplay.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "game/multiplayer/SeasonEndsInText.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/ItemBox.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "platform/device/NullDeviceServices.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

// Searches depth first and returns the first match in child order, so a name used twice resolves
// to the earlier branch; callers narrow the search to a page first when that matters. The parent
// itself is not compared, inactive objects are found too, and the result is null when nothing
// matches.
engine::GameObject* Find(engine::GameObject& parent, std::string_view name) {
  for (const auto& child : parent.children()) {
    if (child->name() == name) return child.get();
    if (engine::GameObject* found = Find(*child, name)) return found;
  }
  return nullptr;
}

// What the fake lobby manager was asked to do; a task waits while `hold` is set.
struct Calls {
  int quick = 0;
  int create = 0;
  int ranked = 0;
  std::vector<std::string> joined;
  // Shared by the quick, create and ranked fakes; Join and Fail do not look at it.
  bool hold = false;
};

// Takes pointers because the routine goes on after the call that made it: the flag is read again
// at each check, so a test ends the wait by clearing calls.hold. With hold false from the start it
// only counts.
engine::Routine Count(int* counter, bool* hold) {
  ++*counter;
  co_await engine::WaitWhile([hold] { return *hold; });
}

// The code is taken by value so that the coroutine frame owns it, whatever happens to the caller's
// string. The co_return is what makes this a coroutine, as it waits for nothing.
engine::Routine Join(std::vector<std::string>* joined, std::string code) {
  joined->push_back(std::move(code));
  co_return;
}

// Counts before it fails, so a test can tell a call that threw from one that was never made. The
// frame in between makes the exception come out of a resumed routine, not out of the call itself.
engine::Routine Fail(int* counter) {
  ++*counter;
  co_await engine::NextFrame{};
  throw std::runtime_error("the lobby service is down");
}

// The minimum-version check: opens the gate, or fails to ask.
engine::Routine CheckVersion(bool reachable, int minVersion) {
  // The answer takes a frame, so whatever was pressed is still pending when the press returns, as
  // with a real request.
  co_await engine::NextFrame{};
  if (!reachable) throw std::runtime_error("no answer from the database");
  // Build passes 1200 as the minimum, which is below the 1300 given here, so the gate opens; the
  // ranked flow test checks this through versionValidated.
  DatabaseVersionValidator::Apply(true, nlohmann::json(minVersion), 1300);
}

// Stands in for the lobby screen and records only the redraws. Whether that screen counts as up is
// a separate matter, answered by lobbyScreenUp through the lobbyDisplayActive service.
struct LobbyScreenMarks final : ILobbyDisplay {
  void SetLocalPlayerDisplay(const CombatNetworkData&) override {}
  void SetEnemyPlayerDisplay(const CombatNetworkData&) override {}
  void SetBackgroundType(BackgroundType) override {}
  void UpdateUI() override { ++redraws; }
  void Hide() override {}
  int redraws = 0;
};

// Leaving completes inside the call, so no frames are needed for it. Tests raise the inherited
// OnDisconnect themselves to play a lost link.
struct FakeLobby final : IDuelLobby {
  void LeaveLobby(std::function<void(const std::string&)> done) override { done(""); }
};

// The duel tab as the home scene builds it, on the game's content, with the lobby manager's ways
// into a duel replaced by counting fakes. Mid-January 2026 on the game clock.
class DuelTabTest : public testing::Test {
protected:
  // The order matters: the library must be initialised before the global settings are read for the
  // starting deck and hero, and the save must be reset before the ladder and the deck are written
  // into it.
  void SetUp() override {
    SaveMaster::Reset();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(resources));
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    clock.SetLastSavedDateTime(DateTime(2026, 1, 14, 12, 0, 0));
    DatabaseVersionValidator::ResetStatics();
    // The last de-rank lies in the same month as the clock, 2 and 14 January, so no season change
    // is due unless a test loads an older date.
    LoadLadder(R"({"_lastDerankTime":"2026-01-02T00:00:00.0000000"})");
    // Deck 1 is the starting deck; the others stay empty.
    const GlobalSettingsSO& global = *SOLibrary::globalSettings();
    SaveMaster::playerData().GetDeckDataForChange(1)->SetCardSONames(global.GetStartingDeckCardSONames());
    SaveMaster::playerData().SetSelectedHero(global.startingHero());
  }
  // Runs while the fixture's members still exist, so the statics are reset before the clock, whose
  // address SetUp gave to TimeSystem, is destroyed.
  void TearDown() override {
    built = {};
    DatabaseVersionValidator::ResetStatics();
    TimeSystem::ResetStatics();
    CombatSettings::ResetStatics();
    LevelManager::ResetStatics();
    RealtimeDuelDisplay::ResetStatics();
    MatchmakingDisplay::ResetStatics();
    SOLibrary::Reset();
    SaveMaster::Reset();
  }
  // Writes straight into the live ranked data. Called before Build, the tab starts from it; called
  // afterwards, the page has to be redrawn with SetAllTabsUI.
  static void LoadLadder(const char* json) {
    FieldList::Load(nlohmann::json::parse(json), SaveMaster::rankedPvPData(), "RankedPvPData");
  }
  // Builds the tab; versionReachable false makes the version check fail.
  void Build(bool versionReachable = true, bool failingLobby = false) {
    auto* systems = h.scene().CreateGameObject("Systems");
    blocker = systems->AddComponent<InputBlocker>();
    levelManager = systems->AddComponent<LevelManager>();
    levelManager->Setup(nullptr);
    root = MakeScreenCanvas(h.scene(), "Home", engine::Vector2{1080.0f, 1920.0f}, 0);
    DuelTab::Services services;
    // A reference into services, so the assignments below fill the very object that is passed to
    // DuelTab::Build.
    RealtimeDuelDisplay::Services& duel = services.duel;
    duel.inputBlocker = blocker;
    duel.levelManager = levelManager;
    duel.lobby = &lobby;
    duel.device = &device;
    // Reads the field at the time of the call, so a test may set lobbyCode after Build;
    // lobbyDisplayActive works the same way with lobbyScreenUp.
    duel.lobbyCode = [this] { return lobbyCode; };
    duel.lobbyDisplay = &lobbyScreen;
    duel.connectedToLobby = &connectedToLobby;
    duel.joinLobbyFailed = &joinLobbyFailed;
    duel.showJoinLobbyError = [this] { ++joinErrorsShown; };
    duel.lobbyDisplayActive = [this] { return lobbyScreenUp; };
    duel.validateMinVersion = [versionReachable] { return CheckVersion(versionReachable, 1200); };
    // Only quick match can be made to fail; the other ways into a duel keep their counting fakes.
    if (failingLobby) {
      duel.quickMatch = [this] { return Fail(&calls.quick); };
    } else {
      duel.quickMatch = [this] { return Count(&calls.quick, &calls.hold); };
    }
    duel.createPrivateLobby = [this] { return Count(&calls.create, &calls.hold); };
    duel.joinPrivateLobby = [this](std::string code) { return Join(&calls.joined, std::move(code)); };
    duel.rankedMatch = [this] { return Count(&calls.ranked, &calls.hold); };
    built = DuelTab::Build(h.scene(), root, services);
    // Screens that the tab opens by itself at the start, such as a new season or a rank up, are
    // expected to be up when Build returns.
    h.Frames(2);
  }
  RealtimeDuelDisplay* display() const { return built.display; }
  // The name must exist in the tab, because the result of Find is used without a check. The same
  // holds for the two helpers below.
  engine::Button* ButtonNamed(const char* name) { return Find(*built.tab, name)->GetComponent<engine::Button>(); }
  engine::InputField* JoinInput() { return Find(*built.tab, "Join Code")->GetComponent<engine::InputField>(); }
  // Both pages have a child called Deck Picker, so the page is looked up first and the picker only
  // inside it.
  DeckSelector* Picker(const char* page) {
    return Find(*Find(*built.tab, page), "Deck Picker")->GetComponent<DeckSelector>();
  }
  // A deck number whose deck is valid (the starting deck) and one whose deck is not.
  int ValidDeck() {
    // Works by selecting decks on the casual page and leaves the found one selected, so tests set
    // the casual selection again after calling this or InvalidDeck. Returns 0 when no deck from 1
    // to 9 qualifies.
    DeckSelector* picker = Picker("Casual Page");
    for (int deck = 1; deck <= 9; ++deck) {
      picker->SetSelectedDeckNr(deck);
      if (picker->deckIsValid()) return deck;
    }
    return 0;
  }
  int InvalidDeck() {
    DeckSelector* picker = Picker("Casual Page");
    // Counts down because the starting deck sits in slot 1 and the later slots are empty, so the
    // search normally ends at its first step.
    for (int deck = 9; deck >= 1; --deck) {
      picker->SetSelectedDeckNr(deck);
      if (!picker->deckIsValid()) return deck;
    }
    return 0;
  }

  engine::Resources resources{VESTREL_ASSETS_DIR};
  MemoryTrustedTimeStore clock;
  FakeLobby lobby;
  platform::NullDeviceServices device;
  std::string lobbyCode;
  LobbyScreenMarks lobbyScreen;
  engine::Event<> connectedToLobby;
  engine::Event<> joinLobbyFailed;
  int joinErrorsShown = 0;
  bool lobbyScreenUp = false;
  Calls calls;
  // Declared after the fakes, events and counters that the tab's lambdas and pointers refer to.
  // Members are destroyed in reverse order, so the harness goes while those still exist; keep it
  // below them.
  EngineHarness h{VESTREL_ASSETS_DIR};
  InputBlocker* blocker = nullptr;
  LevelManager* levelManager = nullptr;
  engine::GameObject* root = nullptr;
  DuelTab::Built built;
};

// Quick match and create depend on the casual deck alone, join on the casual deck and a full code,
// and ranked on the ranked deck alone.
TEST_F(DuelTabTest, ButtonsFollowTheDeckAndTheJoinCode) {
  Build();
  const int valid = ValidDeck();
  const int invalid = InvalidDeck();
  ASSERT_GT(valid, 0) << "the starting deck is valid";
  ASSERT_GT(invalid, 0) << "a deck slot without 20 cards";
  struct Case {
    int casualDeck;
    int rankedDeck;
    std::string code;
    bool quickAndCreate, join, ranked;
  };
  // Each row changes one condition: the second has an invalid ranked deck and a code of five
  // characters, so join is off although the casual deck is valid; the third shows that a full code
  // does not help when the casual deck is invalid; the last shows that lower case counts as a full
  // code.
  const std::vector<Case> cases{
      {valid, valid, "ABC123", true, true, true},    {valid, invalid, "ABC12", true, false, false},
      {invalid, valid, "ABC123", false, false, true}, {valid, valid, "", true, false, true},
      {valid, valid, "abc123", true, true, true},
  };
  for (const Case& c : cases) {
    Picker("Casual Page")->SetSelectedDeckNr(c.casualDeck);
    Picker("Ranked Page")->SetSelectedDeckNr(c.rankedDeck);
    JoinInput()->SetText(c.code);
    const std::string what = "casual " + std::to_string(c.casualDeck) + ", ranked " + std::to_string(c.rankedDeck) +
                             ", code '" + c.code + "'";
    EXPECT_EQ(ButtonNamed("Quick Match")->interactable(), c.quickAndCreate) << what;
    EXPECT_EQ(ButtonNamed("Create Private Lobby")->interactable(), c.quickAndCreate) << what;
    EXPECT_EQ(ButtonNamed("Join Private Lobby")->interactable(), c.join) << what;
    EXPECT_EQ(ButtonNamed("Play Ranked")->interactable(), c.ranked) << what;
  }
  // The field itself keeps a code to six letters and digits.
  JoinInput()->SetText("AB-C12345");
  // The hyphen goes before the length is cut: AB-C12345 becomes ABC12345 and then ABC123. Cutting
  // to six first would leave AB-C12, and so only ABC12.
  EXPECT_EQ(JoinInput()->text(), "ABC123");
}

TEST_F(DuelTabTest, ALowerCaseCodeJoinsTheUpperCaseLobbyAndTheDeckFollowsTheMatchKind) {
  Build();
  const int valid = ValidDeck();
  const int invalid = InvalidDeck();
  Picker("Casual Page")->SetSelectedDeckNr(valid);
  Picker("Ranked Page")->SetSelectedDeckNr(invalid);
  JoinInput()->SetText("xk7q2m");
  // The press only starts the flow; the version check takes a frame, which leaves time to change
  // the field before the join is made.
  display()->JoinPrivateLobby();
  // Typed after the press: the join keeps the code it was pressed with.
  JoinInput()->SetText("zzzzzz");
  h.Frames(5);
  EXPECT_EQ(calls.joined, (std::vector<std::string>{"XK7Q2M"}));
  EXPECT_FALSE(display()->isRankedMatch());
  EXPECT_EQ(display()->GetSelectedDeckNr(), valid);
  // The two pickers hold different decks here, so the change of result shows which page the
  // selection is read from.
  display()->SetIsRankedMatch(true);
  EXPECT_EQ(display()->GetSelectedDeckNr(), invalid);
}

// The ranked flag is set by the press, before the version check, and a failed check does not take
// it back. The later quick match press clears it in the same way, although that flow fails too.
TEST_F(DuelTabTest, AFailedVersionCheckKeepsTheRankedPressAndStartsNothing) {
  Build(/*versionReachable=*/false);
  display()->PlayRankedMatch();
  h.Frames(6);
  EXPECT_TRUE(display()->isRankedMatch());
  EXPECT_FALSE(DatabaseVersionValidator::versionValidated());
  EXPECT_EQ(calls.ranked, 0);
  EXPECT_FALSE(built.queue->gameObject().activeSelf()) << "the queue screen opens only behind the gate";
  EXPECT_FALSE(blocker->blockingActive());
  display()->PlayQuickMatch();
  h.Frames(6);
  EXPECT_FALSE(display()->isRankedMatch());
  EXPECT_EQ(calls.quick, 0);
}

TEST_F(DuelTabTest, TheRankedFlowShowsTheQueueBehindTheBlockUntilTheSearchEnds) {
  Build();
  Picker("Ranked Page")->SetSelectedDeckNr(ValidDeck());
  // Has to be set before the press, or the fake search would end as soon as it was counted and the
  // queue could not be seen open.
  calls.hold = true;
  display()->PlayRankedMatch();
  h.Frames(6);
  EXPECT_TRUE(DatabaseVersionValidator::versionValidated());
  EXPECT_EQ(calls.ranked, 1);
  EXPECT_TRUE(built.queue->gameObject().activeSelf());
  EXPECT_TRUE(blocker->blockingActive()) << "the menu is blocked while the search runs";
  calls.hold = false;
  h.Frames(3);
  EXPECT_FALSE(built.queue->gameObject().activeSelf());
  EXPECT_FALSE(blocker->blockingActive());
}

TEST_F(DuelTabTest, TheWrapperSwallowsAFailureAndLowersTheBlock) {
  Build(true, /*failingLobby=*/true);
  display()->PlayQuickMatch();
  // Enough frames for both waits, one in the version check and one in Fail before it throws, and
  // for the clean-up after them.
  h.Frames(8);
  EXPECT_EQ(calls.quick, 1);
  EXPECT_FALSE(blocker->blockingActive());
  // The screen goes on working: the next press runs again.
  display()->PlayQuickMatch();
  h.Frames(8);
  EXPECT_EQ(calls.quick, 2);
  EXPECT_FALSE(blocker->blockingActive());
}

// The block belongs to the running call, not to the link: a disconnect neither lowers it early nor
// keeps it from being lowered when the call ends.
TEST_F(DuelTabTest, ALostLinkDuringAPendingFlowStillLowersItsBlock) {
  Build();
  calls.hold = true;
  display()->CreatePrivateLobby();
  h.Frames(4);
  ASSERT_TRUE(blocker->blockingActive());
  lobby.OnDisconnect.Invoke();  // the handshake's reset
  h.Frames(2);
  EXPECT_TRUE(blocker->blockingActive()) << "the create call is still running";
  calls.hold = false;
  h.Frames(3);
  EXPECT_EQ(calls.create, 1);
  EXPECT_FALSE(blocker->blockingActive());
}

TEST_F(DuelTabTest, AConnectedLobbyBlocksInputUntilItsScreenIsUpButNotForEver) {
  Build();
  connectedToLobby.Invoke();
  // Checked before any frame runs, so the redraw has to happen inside the event itself.
  EXPECT_EQ(lobbyScreen.redraws, 1);
  h.Frames(5);
  EXPECT_TRUE(blocker->blockingActive());
  lobbyScreenUp = true;
  h.Frames(2);
  EXPECT_FALSE(blocker->blockingActive());

  // A lobby whose screen never comes up (left at once) gives the input back after the wait.
  lobbyScreenUp = false;
  connectedToLobby.Invoke();
  h.Frames(2);
  EXPECT_TRUE(blocker->blockingActive());
  // The limit is the display's own wait plus a second of margin, so the check follows the constant
  // if it changes.
  EXPECT_TRUE(h.RunUntil([this] { return !blocker->blockingActive(); }, RealtimeDuelDisplay::LOBBY_DISPLAY_WAIT + 1.0));

  joinLobbyFailed.Invoke();
  EXPECT_EQ(joinErrorsShown, 1);
}

TEST_F(DuelTabTest, TheCopyButtonPutsTheLobbyCodeOrNothingOnTheClipboard) {
  Build();
  // Old content shows that a press without a lobby code overwrites the clipboard instead of
  // leaving it alone.
  device.SetClipboardText("something older");
  display()->CopyToClipBoard();
  EXPECT_EQ(device.GetClipboardText(), "");
  lobbyCode = "Q7MX2A";
  display()->CopyToClipBoard();
  EXPECT_EQ(device.GetClipboardText(), "Q7MX2A");
}

TEST_F(DuelTabTest, TheQueueOffersTheBotOnlyAfterMoreThanAMinute) {
  Build();
  MatchmakingDisplay* queue = built.queue;
  queue->Show();
  engine::Text* timer = Find(queue->gameObject(), "Timer")->GetComponent<engine::Text>();
  // 240 frames of 0.25 s make 60 s, and 0.25 has an exact binary form, so the sum carries no
  // rounding error and the limit itself can be tested.
  h.Frames(240, 0.25);  // exactly 60 s
  EXPECT_FLOAT_EQ(queue->timer(), 60.0f);
  EXPECT_EQ(timer->text(), "60");
  EXPECT_FALSE(queue->fightBotInteractable()) << "at exactly 60 s";
  // At 60.25 s the limit is passed and the bot is offered, while the text still reads 60 because
  // it shows whole seconds; four more frames give 61.25 s and 61.
  h.Frame(0.25);
  EXPECT_TRUE(queue->fightBotInteractable());
  EXPECT_EQ(timer->text(), "60");
  h.Frames(4, 0.25);
  EXPECT_EQ(timer->text(), "61");

  int cancels = 0;
  // Assigning the callback replaces any handler set while the tab was built, so from here on
  // Cancel reaches only this counter.
  queue->CancelButtonClicked = [&cancels] { ++cancels; };
  queue->Cancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(queue->fightBotInteractable());
  EXPECT_FALSE(queue->cancelInteractable());
  h.Frames(4, 0.25);
  EXPECT_FALSE(queue->fightBotInteractable()) << "a cancelled search offers nothing more";

  // Hiding is what resets the search: the timer returns to 0 and the cancel button becomes usable
  // again, so the next Show starts afresh.
  queue->Hide();
  EXPECT_FLOAT_EQ(queue->timer(), 0.0f);
  EXPECT_EQ(timer->text(), "0");
  EXPECT_TRUE(queue->cancelInteractable());
  queue->Show();
  h.Frames(4, 0.25);
  EXPECT_FALSE(queue->fightBotInteractable()) << "each search counts from 0";
}

TEST_F(DuelTabTest, TheBotFightTakesAWinAtItsStartAndCountsAsARankedVictory) {
  Build();
  const int deck = ValidDeck();
  Picker("Ranked Page")->SetSelectedDeckNr(deck);
  display()->SetIsRankedMatch(true);
  MatchmakingDisplay* queue = built.queue;
  queue->Show();
  // 244 frames of 0.25 s make 61 s, just past the minute after which the bot is offered.
  h.Frames(244, 0.25);
  ASSERT_TRUE(queue->fightBotInteractable());
  int cancels = 0;
  queue->CancelButtonClicked = [&cancels] { ++cancels; };
  queue->FightBot();
  EXPECT_EQ(cancels, 1) << "the search is withdrawn before the bot fight";

  // A reference to the live data, so the checks after the battle see the new values without
  // fetching it again.
  const RankedPvPData& ranked = SaveMaster::rankedPvPData();
  // Starting the fight already costs a win, before any result is known. The victory below moves
  // the count from -1 to 1, a rise of two: the win taken here comes back and the new one is added.
  EXPECT_EQ(ranked.consecutivePvPWins(), -1);
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::BotFight);
  EXPECT_EQ(CombatSettings::otherPlayerName().rfind("[BOT] ", 0), 0u) << CombatSettings::otherPlayerName();
  // The prefix is six characters long, so a longer string means that a name follows it.
  EXPECT_GT(CombatSettings::otherPlayerName().size(), 6u) << "followed by a fake arena name";
  ASSERT_NE(CombatSettings::playerCards(), nullptr);
  ASSERT_EQ(CombatSettings::playerCards()->size(), 20u);
  for (const CardData& card : *CombatSettings::playerCards()) {
    ASSERT_NE(card.cardSO(), nullptr);
    // The player's cards are raised to their own highest level, while the bot's stay at level 5 or
    // below.
    EXPECT_EQ(card.level(), card.cardSO()->maxLevel()) << card.objectName();
  }
  ASSERT_NE(CombatSettings::enemyCards(), nullptr);
  for (const CardData& card : *CombatSettings::enemyCards()) EXPECT_LE(card.level(), 5) << card.objectName();
  EXPECT_NE(CombatSettings::enemyHero(), nullptr);

  // Read after the fight has started and before the result, so the differences below come from
  // EvaluateBattleResult alone.
  const int played = SaveMaster::statisticsData().rankedPvPMatchesPlayed();
  const int won = SaveMaster::statisticsData().rankedPvPMatchesWon();
  LevelManager::EvaluateBattleResult(true);
  EXPECT_EQ(ranked.consecutivePvPWins(), 1);
  EXPECT_EQ(SaveMaster::statisticsData().rankedPvPMatchesPlayed(), played + 1);
  EXPECT_EQ(SaveMaster::statisticsData().rankedPvPMatchesWon(), won + 1);
  int obsidian = 0;
  // Adds up the matching stacks, because the reward may be spread over more than one; the total
  // must lie from 10 to 15.
  for (const ItemData& stack : SaveMaster::inventory().battleRewards()) {
    if (stack.objectName() == "Obsidian") obsidian += stack.amount();
  }
  EXPECT_GE(obsidian, 10);
  EXPECT_LE(obsidian, 15);
}

// The ranked page's three shapes: on the way up, at the top, and with the final reward taken.
TEST_F(DuelTabTest, TheRankedPageShowsWhatTheLadderStateCalls) {
  struct Case {
    const char* ladder;
    std::string progress;
    int amount;  // of whichever wins text shows
    std::vector<std::string> shown;
    std::string nextRankKey;
  };
  const std::vector<std::string> all{"Wins To Rank Up", "Wins For Final Reward", "Final Reward Obtained",
                                     "Rank Up Reward",  "Final Reward",          "Current Next Rank",
                                     "Max Rank"};
  // The amount is what is left to win: 8 - 3 = 5 on the way up, 20 - 7 = 13 at the top rank. Once
  // the final reward is taken the progress stays at 20/20 whatever the count, as the last row
  // shows with only 2 wins.
  const std::vector<Case> cases{
      {R"({"_currentRank":1,"_consecutivePvPWins":3})", "3/8", 5, {"Wins To Rank Up", "Rank Up Reward", "Current Next Rank"},
       "id_gold_rank"},
      {R"({"_currentRank":4,"_consecutivePvPWins":7})", "7/20", 13, {"Wins For Final Reward", "Final Reward", "Max Rank"},
       ""},
      {R"({"_currentRank":4,"_consecutivePvPWins":20,"_finalRewardObtained":true})", "20/20", 0,
       {"Final Reward Obtained", "Final Reward", "Max Rank"}, ""},
      {R"({"_currentRank":4,"_consecutivePvPWins":2,"_finalRewardObtained":true})", "20/20", 0,
       {"Final Reward Obtained", "Final Reward", "Max Rank"}, ""},
  };
  Build();
  for (const Case& c : cases) {
    LoadLadder(c.ladder);
    // The ladder was changed behind the display's back, so the page has to be told to redraw.
    display()->SetAllTabsUI();
    engine::GameObject* page = Find(*built.tab, "Ranked Page");
    EXPECT_EQ(Find(*page, "Progress Text")->GetComponent<engine::Text>()->text(), c.progress) << c.ladder;
    for (const std::string& name : all) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
      EXPECT_EQ(Find(*page, name)->activeSelf(), expected) << c.ladder << ": " << name;
    }
    for (const char* name : {"Wins To Rank Up", "Wins For Final Reward"}) {
      engine::GameObject* text = Find(*page, name);
      // Only the visible wins text carries a number to check; with the final reward taken both are
      // hidden and the loop checks nothing.
      if (!text->activeSelf()) continue;
      EXPECT_FLOAT_EQ(text->GetComponent<TextLocalizerUI>()->localisedString().amount(), static_cast<float>(c.amount));
    }
    if (!c.nextRankKey.empty()) {
      // Rank Name is looked up inside Next Rank, so a label of the same name elsewhere on the page
      // cannot be picked up.
      engine::GameObject* next = Find(*Find(*page, "Next Rank"), "Rank Name");
      EXPECT_EQ(next->GetComponent<TextLocalizerUI>()->localisedString().key(), c.nextRankKey);
    }
    const int rank = SaveMaster::rankedPvPData().currentRank();
    // Indexed by the current rank, from 0 to 4: rank 1 gives 300 and the top rank gives 750.
    const std::vector<int> rankUpRewards{200, 300, 400, 500, 750};
    EXPECT_EQ(Find(*page, "Reward")->GetComponent<ItemBox>()->itemData().amount(),
              rankUpRewards[static_cast<std::size_t>(rank)])
        << c.ladder;
  }
}

TEST_F(DuelTabTest, ANewMonthDeRanksOnceAndOpensTheNewSeasonScreen) {
  // Loaded before Build because the tab checks for a new season as it starts.
  LoadLadder(R"({"_currentRank":3,"_consecutivePvPWins":6,"_lastDerankTime":"2025-11-20T10:00:00.0000000"})");
  Build();
  EXPECT_TRUE(built.newSeason->gameObject().activeSelf());
  // Calendar months are counted, not elapsed time: from 20 November to 14 January is under two
  // full months but crosses two month borders, so rank 3 falls by two to 1.
  EXPECT_EQ(SaveMaster::rankedPvPData().currentRank(), 1) << "two months passed";
  engine::GameObject* page = Find(*built.tab, "Ranked Page");
  EXPECT_EQ(Find(*page, "Progress Text")->GetComponent<engine::Text>()->text(), "0/8") << "the page was redrawn";
  EXPECT_FLOAT_EQ(Find(built.newSeason->gameObject(), "Season")->GetComponent<TextLocalizerUI>()->localisedString().amount(),
                  9.0f)
      << "January 2026 is season 9";

  // The close control waits for the reveal.
  built.newSeason->HideUI();
  EXPECT_TRUE(Find(built.newSeason->gameObject(), "UI")->activeSelf());
  ASSERT_TRUE(h.RunUntil([this] { return built.newSeason->animationFinished(); }, 5.0));
  built.newSeason->HideUI();
  EXPECT_FALSE(Find(built.newSeason->gameObject(), "UI")->activeSelf());
  // HideUI takes the UI child away at once, but the screen's own object is switched off only some
  // frames later.
  h.Frames(30);
  EXPECT_FALSE(built.newSeason->gameObject().activeSelf());

  // The same month later: nothing more.
  h.Frames(90);
  EXPECT_FALSE(built.newSeason->gameObject().activeSelf());
  EXPECT_EQ(SaveMaster::rankedPvPData().currentRank(), 1);
}

TEST_F(DuelTabTest, ARankUpLeftByAVictoryOpensItsScreenWithTheRewardJustEarned) {
  LoadLadder(R"({"_currentRank":1,"_consecutivePvPWins":7})");
  // Static and working on the saved data, so it can run before any tab exists, as after a battle.
  // The eighth win, 7 + 1, completes the 8 needed at rank 1 and raises the rank to 2.
  RealtimeDuelDisplay::OnRankedDuelVictory();  // silver to gold
  ASSERT_EQ(SaveMaster::rankedPvPData().currentRank(), 2);
  ASSERT_TRUE(SaveMaster::rankedPvPData().holdBattleRewardsManager());
  Build();
  RankUpDisplay* rankUp = built.rankUp;
  EXPECT_TRUE(rankUp->gameObject().activeSelf());
  // The request is cleared when the screen opens, whereas the hold on the battle rewards stays
  // until the screen is closed.
  EXPECT_FALSE(SaveMaster::rankedPvPData().showRankUpDisplay()) << "shown once";
  // 300 is the entry for rank 1 in the reward table above; rank 2 would give 400.
  EXPECT_EQ(Find(rankUp->gameObject(), "Reward")->GetComponent<ItemBox>()->itemData().amount(), 300)
      << "the reward of silver, the rank just left";
  EXPECT_EQ(Find(rankUp->gameObject(), "Rank")->GetComponent<RankDisplay>()->rank(), 2);

  rankUp->HideUI();
  EXPECT_TRUE(Find(rankUp->gameObject(), "UI")->activeSelf()) << "not during the reveal";
  EXPECT_TRUE(SaveMaster::rankedPvPData().holdBattleRewardsManager());
  ASSERT_TRUE(h.RunUntil([rankUp] { return rankUp->animationFinished(); }, 5.0));
  rankUp->HideUI();
  EXPECT_FALSE(Find(rankUp->gameObject(), "UI")->activeSelf());
  EXPECT_FALSE(SaveMaster::rankedPvPData().holdBattleRewardsManager()) << "the rewards popup may show now";
}

TEST_F(DuelTabTest, ANewSaveStartsItsFirstSeasonWithoutTheAnnouncement) {
  // Wipes the ladder and the deck that SetUp prepared, so there is no loaded de-rank date; the
  // starting deck is then put back by hand.
  SaveMaster::Reset();
  const GlobalSettingsSO& global = *SOLibrary::globalSettings();
  SaveMaster::playerData().GetDeckDataForChange(1)->SetCardSONames(global.GetStartingDeckCardSONames());
  Build();
  EXPECT_FALSE(built.newSeason->gameObject().activeSelf());
  // With no season on record the start sets the date to the current game time, so later months are
  // measured from there.
  EXPECT_EQ(SaveMaster::rankedPvPData().lastDerankTime().ToString(), DateTime(2026, 1, 14, 12, 0, 0).ToString())
      << "the season has started";
  // The next month is a season change like any other.
  clock.SetLastSavedDateTime(DateTime(2026, 2, 1, 0, 0, 1));
  display()->SetTimeSensitiveUI();
  EXPECT_TRUE(built.newSeason->gameObject().activeSelf());
}

// The counterpart of the two tests above: with no rank up pending and no month passed, both
// screens stay closed.
TEST_F(DuelTabTest, WithoutAPendingRankUpNothingOpens) {
  LoadLadder(R"({"_currentRank":1,"_consecutivePvPWins":2})");
  Build();
  EXPECT_FALSE(built.rankUp->gameObject().activeSelf());
  EXPECT_FALSE(built.newSeason->gameObject().activeSelf());
}

TEST(SeasonEndsInText, DaysOnlyWhenThereAreAny) {
  const std::string on = "<color=#1ABC9C> ";
  const std::string off = "</color>";
  // Seconds are dropped, not rounded: 59 of them leave the minutes at 5.
  EXPECT_EQ(SeasonEndsInText::Remaining(TimeSpan::FromParts(3, 4, 5, 59)), on + "3d 4h 5m" + off);
  EXPECT_EQ(SeasonEndsInText::Remaining(TimeSpan::FromParts(0, 4, 5, 0)), on + "4h 5m" + off);
  // Only the days are left out when zero; hours and minutes are written even then, so half a
  // minute reads 0h 0m.
  EXPECT_EQ(SeasonEndsInText::Remaining(TimeSpan::FromParts(0, 0, 0, 30)), on + "0h 0m" + off);
}

}  // namespace
}  // namespace vestrel::test
