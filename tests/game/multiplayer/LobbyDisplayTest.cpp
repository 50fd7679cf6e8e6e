/*
 * Builds the lobby screen and the join error icon in a test scene and checks what they show, sound
 * and time out. The lobby gets the two players' records through its setters and asks callbacks for
 * the rest; those callbacks read a plain Duel struct that the tests edit. A change to that struct
 * therefore shows once a setter or UpdateUI redraws the screen. Time passes only through harness
 * frames, so time-outs and animations are stepped exactly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CombatNetworkData.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/general/SOLibrary.h"
#include "game/multiplayer/DuelPlayerDisplay.h"
#include "game/multiplayer/JoinLobbyErrorIcon.h"
#include "game/multiplayer/LobbyDisplay.h"
#include "game/multiplayer/LobbyScreen.h"
#include "game/ui/general/TextButton.h"
#include "game/support/ShellFixture.h"

namespace vestrel::test {
namespace {

// Builds a player's record from library data, so SOLibrary must be initialised first: front()
// needs at least one hero. At most 20 cards are taken, and a hero level of zero or less gives a
// record without cards. A default-constructed CombatNetworkData stands for "no player" in the
// tests.
CombatNetworkData Record(const std::string& name, int heroLevel = 25, int rank = 0) {
  std::vector<CardData> cards;
  for (const CardSO* card : Utilities::GetRandomCards(false, nullptr, {})) {
    if (cards.size() < 20) cards.emplace_back(card->objectName(), 1, -1);
  }
  const HeroSO* hero = SOLibrary::GetAllHeroSOs().front();
  return CombatNetworkData(name, hero->objectName(), heroLevel, 0, rank, 0, true,
                           heroLevel > 0 ? cards : std::vector<CardData>{});
}

// Game time in frames of a tenth of a second (a single long frame would be cut to the delta cap).
void Pass(EngineHarness& h, double seconds) {
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
  // loses none: 29.5 s gives 295 frames.
  const int frames = static_cast<int>(seconds * 10.0 + 0.5);
  for (int i = 0; i < frames; ++i) h.Frame(0.1);
}

// What the duel tab and the lobby manager would answer, set by each case.
struct Duel {
  // The case table test fills this struct by position, so the order of the fields matters.
  bool ranked = false;
  bool thisReady = false;
  bool otherReady = false;
  bool isPrivate = false;
  std::string code;
  // Counts calls to leaveLobby; nothing else happens when the screen leaves.
  int leaves = 0;
};

class LobbyDisplayTest : public ShellFixture {
 protected:
  void SetUp() override {
    // Comes first because Record and the screen's heroes draw on the library.
    ASSERT_TRUE(SOLibrary::Initialize(h.resources));
    // Wired to the fixture's audio, whose list of one-shots the ready mark test counts.
    sfx = h.scene().CreateGameObject("Sfx")->AddComponent<SfxPlayer>();
    sfx->Setup(&audio, &clips);
    LobbyDisplay::Sources sources;
    // Each source captures the fixture and reads duel when called, so a test may change or replace
    // duel after the screen is built.
    sources.isRankedMatch = [this] { return duel.ranked; };
    sources.thisPlayerReady = [this] { return duel.thisReady; };
    sources.otherPlayerReady = [this] { return duel.otherReady; };
    sources.isPrivate = [this] { return duel.isPrivate; };
    sources.lobbyJoinCode = [this] { return duel.code; };
    sources.leaveLobby = [this] { ++duel.leaves; };
    display = LobbyScreen::Build(h.scene(), {}, sources);
    canvas = &display->gameObject();
    h.Frame();
  }
  // The screen asks its sources while it is torn down: it goes before this fixture's members do.
  void TearDown() override {
    engine::GameObject::Destroy(canvas);
    h.Frame();
    // The library goes last, after the screen has been destroyed and a frame has run.
    SOLibrary::Reset();
  }

  engine::GameObject* Child(const char* path) const { return canvas->FindChild(path); }
  // A path that finds nothing counts as not shown, and an element under an inactive parent does
  // too. Panel and ReadyButton use the child directly, so their paths must exist.
  bool Shown(const char* path) const { return Child(path) != nullptr && Child(path)->activeInHierarchy(); }
  DuelPlayerDisplay* Panel(const char* path) const { return Child(path)->GetComponent<DuelPlayerDisplay>(); }
  TextButton* ReadyButton() const { return Child("Lobby/Ready Button")->GetComponent<TextButton>(); }

  Duel duel;
  SfxPlayer* sfx = nullptr;
  LobbyDisplay* display = nullptr;
  engine::GameObject* canvas = nullptr;
};

TEST_F(LobbyDisplayTest, HiddenUntilARecordArrivesAndEveryElementFollowsTheDuel) {
  EXPECT_FALSE(canvas->activeSelf());
  struct Case {
    const char* name;
    // The first line holds the inputs, the second what must be seen. Search shows without an
    // opponent; ready is usable with an opponent until this player is ready, and is hidden only in
    // a ranked lobby without one. The code needs a private lobby that is not ranked, and the exit
    // needs one that is not ranked.
    bool ranked, isPrivate, opponent, thisReady;
    bool searching, readyUsable, readyShown, rankedLabel, codeGroup, exit;
  };
  const Case cases[] = {
      {"quick match alone", false, false, false, false, true, false, true, false, false, true},
      {"quick match with opponent", false, false, true, false, false, true, true, false, false, true},
      {"private alone shows its code", false, true, false, false, true, false, true, false, true, true},
      {"private, this player ready", false, true, true, true, false, false, true, false, true, true},
      {"ranked lobbies are private but hide the code", true, true, true, false, false, true, false, true, false, false},
      {"ranked alone", true, true, false, false, true, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the records, because the setters redraw from these answers. The third value, the
    // other player's mark, stays false throughout.
    duel = Duel{c.ranked, c.thisReady, false, c.isPrivate, c.isPrivate ? "K7PQ2M" : "", 0};
    display->SetLocalPlayerDisplay(Record("Me"));
    display->SetEnemyPlayerDisplay(c.opponent ? Record("Them") : CombatNetworkData());
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(Shown("Lobby/Searching For Opponent"), c.searching);
    EXPECT_EQ(Shown("Lobby/Other Player"), c.opponent);
    EXPECT_EQ(ReadyButton()->interactable(), c.readyUsable);
    EXPECT_EQ(Shown("Lobby/Ready Button"), c.readyShown);
    EXPECT_EQ(Shown("Lobby/Ranked Match"), c.rankedLabel);
    EXPECT_EQ(Shown("Lobby/Join Code"), c.codeGroup);
    EXPECT_EQ(Shown("Lobby/Leave"), c.exit);
    // The text is filled in even for ranked lobbies, where its group stays hidden.
    EXPECT_EQ(Child("Lobby/Join Code/Code")->GetComponent<engine::Text>()->text(), duel.code);
    EXPECT_EQ(Panel("Lobby/Local Player")->readyShown(), c.thisReady);
    // Empties the panels, so the next case cannot pass on what this one left showing.
    display->Hide();
  }
}

TEST_F(LobbyDisplayTest, AnOpponentWhoLeavesBringsTheSearchBackAndLocksReady) {
  display->SetLocalPlayerDisplay(Record("Me"));
  display->SetEnemyPlayerDisplay(Record("Them"));
  ASSERT_TRUE(ReadyButton()->interactable());
  duel.otherReady = true;
  // The ready mark is not part of the record, so a redraw has to be asked for.
  display->UpdateUI();
  EXPECT_TRUE(Panel("Lobby/Other Player")->readyShown());

  duel.otherReady = false;  // the duel tab clears the marks with the empty record
  display->SetEnemyPlayerDisplay(CombatNetworkData());
  EXPECT_FALSE(Shown("Lobby/Other Player"));
  EXPECT_TRUE(Shown("Lobby/Searching For Opponent"));
  // This player never pressed ready, so the missing opponent alone locks the button.
  EXPECT_FALSE(ReadyButton()->interactable());
  EXPECT_TRUE(canvas->activeSelf());
}

TEST_F(LobbyDisplayTest, HidingEmptiesThePanelsAndBlackensTheBackground) {
  display->SetLocalPlayerDisplay(Record("Me"));
  display->SetEnemyPlayerDisplay(Record("Them"));
  display->SetBackgroundType(static_cast<BackgroundType>(2));
  // Sixty default frames are one second, after which the background must have its picture.
  h.Frames(60);
  auto* background = Child("Battlefield Background")->GetComponent<engine::Image>();
  EXPECT_FALSE(background->texturePath().empty());
  display->Hide();
  // Checked without a frame in between: Hide takes effect at once.
  EXPECT_FALSE(Panel("Lobby/Local Player")->shown());
  EXPECT_FALSE(Panel("Lobby/Other Player")->shown());
  EXPECT_EQ(background->color(), engine::Color::Black());
  // The next lobby starts blank: only the record it gets is shown.
  display->SetLocalPlayerDisplay(Record("Next"));
  EXPECT_TRUE(Panel("Lobby/Local Player")->shown());
  EXPECT_FALSE(Panel("Lobby/Other Player")->shown());
}

TEST_F(LobbyDisplayTest, ARankedLobbyWithoutOpponentIsLeftAfterThirtySeconds) {
  duel.ranked = true;
  display->SetLocalPlayerDisplay(Record("Me"));
  EXPECT_TRUE(display->timeoutRunning());
  Pass(h, LobbyDisplay::RANKED_TIMEOUT - 0.5);
  EXPECT_EQ(duel.leaves, 0);
  // Carries the total from 29.5 s to 30.5 s, across the limit, and the lobby is left exactly once.
  Pass(h, 1.0);
  EXPECT_EQ(duel.leaves, 1);
}

TEST_F(LobbyDisplayTest, ARankedLobbyWhoseOpponentCameStaysOpen) {
  duel.ranked = true;
  display->SetLocalPlayerDisplay(Record("Me"));
  Pass(h, 10.0);
  display->SetEnemyPlayerDisplay(Record("Them"));
  // A full time-out more, 40 s in all, so a timer that survived the opponent's arrival would have
  // fired.
  Pass(h, LobbyDisplay::RANKED_TIMEOUT);
  EXPECT_EQ(duel.leaves, 0);
  EXPECT_FALSE(display->timeoutRunning());
}

TEST_F(LobbyDisplayTest, ShowingARankedLobbyAgainRestartsTheTimeOutAndHidingEndsIt) {
  duel.ranked = true;
  display->SetLocalPlayerDisplay(Record("Me"));
  Pass(h, 20.0);
  display->Hide();
  EXPECT_FALSE(display->timeoutRunning());
  display->SetLocalPlayerDisplay(Record("Me"));
  Pass(h, 20.0);  // 40 s after the first showing, 20 after the second
  // Had the first time-out outlived Hide, it would have fired ten seconds into this stretch.
  EXPECT_EQ(duel.leaves, 0);
  Pass(h, 10.5);
  // 30.5 s after the second showing, the restarted time-out has run once.
  EXPECT_EQ(duel.leaves, 1);

  // A casual lobby never times out.
  display->Hide();
  // Also puts the count of leaves back to zero, so the last check covers only the casual lobby.
  duel = Duel{};
  display->SetLocalPlayerDisplay(Record("Me"));
  EXPECT_FALSE(display->timeoutRunning());
  Pass(h, 60.0);
  EXPECT_EQ(duel.leaves, 0);
}

TEST_F(LobbyDisplayTest, PanelShowsTheRecordAndTheReadyMarkSoundsOnlyWhenItAppears) {
  // The panel is driven directly here, without the lobby's redraws, so each sound comes from one
  // known call.
  DuelPlayerDisplay* panel = Panel("Lobby/Local Player");
  const CombatNetworkData me = Record("Ximena", 25, 3);
  panel->SetUI(me);
  h.Frame();
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(Child("Lobby/Local Player/Name")->GetComponent<engine::Text>()->text(), "Ximena");
  EXPECT_EQ(Child("Lobby/Local Player/Hero/Level/Text")->GetComponent<engine::Text>()->text(), "25");
  EXPECT_EQ(Child("Lobby/Local Player/Hero")->GetComponent<engine::Image>()->texturePath(),
            SOLibrary::GetHeroSO(me.heroName())->avatarSprite());
  EXPECT_EQ(Child("Lobby/Local Player/Power")->GetComponent<engine::Text>()->text(),
            std::to_string(Utilities::GetPower(me.GetCardData())));
  EXPECT_EQ(Child("Lobby/Local Player/Rank")->GetComponent<engine::Image>()->color(), DuelPlayerDisplay::RankColor(3));

  // Counts since the start of the test, so the expected numbers below add up rather than start
  // over.
  const auto readySounds = [this] {
    int n = 0;
    for (const std::string& clip : audio.OneShots()) n += clip == "Ready" ? 1 : 0;
    return n;
  };
  engine::GameObject* mark = Child("Lobby/Local Player/Ready");
  // Hiding a mark that was not showing makes no sound.
  panel->SetReadyText(false);
  EXPECT_EQ(readySounds(), 0);
  panel->SetReadyText(true);
  EXPECT_EQ(readySounds(), 1);
  // The mark jumps to its large size within the call and shrinks over the next frames; z keeps its
  // size of 1.
  EXPECT_FLOAT_EQ(mark->transform().localScale().x, DuelPlayerDisplay::READY_ANIMATION_SCALE);
  EXPECT_FLOAT_EQ(mark->transform().localScale().z, 1.0f);
  h.Frames(20);  // a third of a second: the shrink is done
  EXPECT_FLOAT_EQ(mark->transform().localScale().x, 1.0f);
  panel->SetReadyText(true);  // a redraw while shown is silent
  h.Frame();
  panel->SetReadyText(true);
  EXPECT_EQ(readySounds(), 1);
  panel->SetReadyText(false);
  h.Frame();
  // Having been hidden in between, the mark appears anew, so a second sound is due.
  panel->SetReadyText(true);
  EXPECT_EQ(readySounds(), 2);
}

class JoinLobbyErrorIconTest : public ShellFixture {
 protected:
  void SetUp() override {
    // A bare parent stands in for the page, so a test can switch the page off around the icon.
    parent = h.scene().CreateUIObject("Duel Tab", nullptr);
    icon = LobbyScreen::BuildJoinErrorIcon(parent, {});
    h.Frame();
  }
  // Reads the icon's own switch, not its parents', so an icon that is merely under an inactive
  // page still counts as shown.
  bool shown() const { return icon->gameObject().activeSelf(); }
  engine::GameObject* parent = nullptr;
  JoinLobbyErrorIcon* icon = nullptr;
};

TEST_F(JoinLobbyErrorIconTest, ShowsForTwoSecondsFromTheFirstFailure) {
  EXPECT_FALSE(shown());
  icon->Show();
  EXPECT_TRUE(shown());
  Pass(h, 1.5);
  icon->Show();  // a second failure does not extend the showing
  // 1.5 + 0.6 = 2.1 s since the first Show. Had the second call restarted the two seconds, the
  // icon would still be up with 1.4 s to go.
  Pass(h, 0.6);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(icon->animationBusy());
  icon->Show();
  EXPECT_TRUE(shown());
}

TEST_F(JoinLobbyErrorIconTest, BlinksOnRealTimeWhileShown) {
  auto* image = icon->gameObject().GetComponent<engine::Image>();
  const engine::Color start = image->color();
  icon->Show();
  h.Frames(15);  // a quarter of a second: half way to the end colour
  EXPECT_NE(image->color(), start);
  h.Frames(15);
  h.Frames(30);  // and back
  // Sixty frames make one second, half out and half back. The tolerance allows for the blink not
  // landing exactly on its start.
  EXPECT_NEAR(image->color().r, start.r, 0.05f);
}

TEST_F(JoinLobbyErrorIconTest, SwitchedOffWithItsPageItStaysOffAndCanShowAgain) {
  icon->Show();
  parent->SetActive(false);
  // No frame has run since the page went off, so the animation must end as part of the switch
  // itself.
  EXPECT_FALSE(icon->animationBusy());
  parent->SetActive(true);
  // The page is back, so only the icon's own switch can keep it hidden.
  EXPECT_FALSE(shown());
  icon->Show();
  EXPECT_TRUE(shown());
  // The new showing gets its full two seconds, with nothing carried over from the interrupted one.
  Pass(h, 2.1);
  EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace vestrel::test
