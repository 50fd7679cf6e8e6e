#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/BattleAction.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/VestrelCard.h"
#include "game/ui/InventoryDisplay.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/campaign/BattlePreview.h"
#include "game/campaign/CampaignMapTab.h"
#include "game/battle/view/QuitBattleDisplay.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/app/LevelManager.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/general/TutorialTaskList.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/LoginScene.h"
#include "game/scenes/ShellScenes.h"
#include "game/support/ShellFixture.h"
#include "game/tutorial/CombatTutorialManager.h"
#include "game/tutorial/InstructionTextMask.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTextBox.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/general/FadePanel.h"
#include "platform/support/ScratchFolder.h"

namespace vestrel::test {
namespace {

// Every button path of the active scenes, for a failure message.
void CollectButtons(const engine::GameObject& object, const std::string& path, std::vector<std::string>& out) {
  const std::string own = path.empty() ? object.name() : path + "/" + object.name();
  if (object.GetComponent<engine::Button>() != nullptr) out.push_back(own);
  for (int i = 0; i < object.childCount(); ++i) CollectButtons(*object.GetChild(i), own, out);
}

class FirstSessionTest : public ShellFixture {
protected:
  void SetUp() override {
    SaveMaster::SetDataFolder(folder.path());
    RegisterShellScenes(h.scenes(), services);
    GameModeSelector::ResetStatics();
    RecordsStartUp::Install();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(h.resources));
    LocalisationSystem::SetResources(h.resources);
    SaveMaster::LoadData();
  }
  void TearDown() override {
    ui.reset();
    h.engine.RemoveSystem(renderSystem);
    h.engine.RemoveSystem(inputSystem);
    GameModeSelector::ResetStatics();
    SOLibrary::Reset();
  }
  // Taps through the UI as a finger would: the topmost graphic under the point takes them.
  void UseRealTaps() {
    h.engine.AddSystem(inputSystem);
    h.engine.AddSystem(renderSystem);
    ui = std::make_unique<engine::UISystem>(h.engine, renderer, &input);
  }
  static engine::Vector2 ScreenPoint(engine::Vector3 world) {
    return {world.x, SCREEN.y - world.y};
  }
  void TapOn(const std::string& path) {
    engine::GameObject* object = h.scene().Find(path);
    ASSERT_NE(object, nullptr) << path << "\n" << ButtonList();
    script.Tap(ScreenPoint(object->rectTransform()->worldCenter()));
    h.Frames(3);
  }
  void TapScreen() {
    script.Tap(SCREEN * 0.5f);
    h.Frames(3);
  }
  // Taps until the talking step gives way (the first tap may only finish the typing).
  void TalkOn(TutorialManager* manager) {
    const int step = manager->taskIndex();
    for (int i = 0; i < 3 && manager->taskIndex() == step; ++i) TapScreen();
    ASSERT_EQ(manager->taskIndex(), step + 1);
  }
  // The saved files as they lie on disk.
  std::map<std::string, std::string> SavedFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
      // The player preferences (a deck picker's choice) are no part of the save.
      if (!entry.is_regular_file() || entry.path().filename() == "prefs.json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      files[entry.path().string()] = bytes.str();
    }
    return files;
  }
  // A new start of the game on what is on disk.
  void Restart() {
    SaveMaster::Reset();
    SaveMaster::SetDataFolder(folder.path());
    SaveMaster::LoadData();
  }
  std::string ButtonList() {
    std::vector<std::string> paths;
    for (const auto& root : h.scene().roots()) CollectButtons(*root, "", paths);
    std::string all;
    for (const std::string& path : paths) all += path + "\n";
    return all;
  }
  void Press(const std::string& path) {
    engine::GameObject* object = h.scene().Find(path);
    ASSERT_NE(object, nullptr) << path << " in " << h.scenes().activeSceneName() << "\n" << ButtonList();
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    engine::PointerEventData tap;
    button->OnSubmit(tap);
  }
  template <class T>
  T* Find() {
    return h.scenes().FindObjectOfType<T>(/*includeInactive=*/true);
  }
  bool RunUntilScene(const std::string& name) {
    return h.RunUntil([&] { return h.scenes().activeSceneName() == name; }, 5.0);
  }

  static constexpr engine::Vector2 SCREEN{540.0f, 960.0f};
  ScratchFolder folder;
  engine::NullRenderer renderer{SCREEN};
  engine::ScriptedInput script;
  engine::InputSystem inputSystem{input, script};
  engine::RenderSystem renderSystem{renderer};
  std::unique_ptr<engine::UISystem> ui;
};

TEST_F(FirstSessionTest, EveryButtonAStepMayPointAtIsInItsScene) {
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frames(3);
  for (std::string_view path : TutorialTaskList::KnownButtons(TutorialTaskList::Scene::Home)) {
    engine::GameObject* object = h.scene().Find(path);
    EXPECT_TRUE(object != nullptr && object->GetComponent<engine::Button>() != nullptr) << path << "\n" << ButtonList();
  }
  // The battle the tutorial leads into has the battle's buttons.
  SaveMaster::playerData().SetTutorialPartsCompleted(1);
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  ASSERT_TRUE(RunUntilScene("Battlefield"));
  h.Frames(3);
  for (std::string_view path : TutorialTaskList::KnownButtons(TutorialTaskList::Scene::Battle)) {
    engine::GameObject* object = h.scene().Find(path);
    EXPECT_TRUE(object != nullptr && object->GetComponent<engine::Button>() != nullptr) << path << "\n" << ButtonList();
  }
  // Leaving the guided battle before its end does not leave saving off.
  EXPECT_TRUE(SaveMaster::savingDisabled());
  ASSERT_TRUE(h.LoadSceneNow(LevelManager::LOGIN));
  EXPECT_FALSE(SaveMaster::savingDisabled());
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 1);
}

// A new save is led through the three parts with real taps: the home map, the guided battle and
// the home map again, nothing saved while a part runs and one save at each part's end.
TEST_F(FirstSessionTest, ANewPlayerIsLedThroughThePartsWithSavingSuspendedUntilEachEnds) {
  UseRealTaps();
  const auto before = SavedFiles();
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frames(40);  // the scene's fade from black takes the taps meanwhile
  auto* manager = Find<TutorialManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->running());
  EXPECT_EQ(manager->taskIndex(), 0);
  EXPECT_TRUE(SaveMaster::savingDisabled());
  EXPECT_FALSE(SaveMaster::settingsData().enableHighlightPlayableActions()) << "the highlights are off meanwhile";

  // Talking steps: the first tap finishes the typing, the next moves on.
  auto* box = Find<TutorialTextBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->animationCompleted());
  TapScreen();
  EXPECT_TRUE(box->animationCompleted());
  EXPECT_EQ(manager->taskIndex(), 0);
  TapScreen();
  ASSERT_EQ(manager->taskIndex(), 1);

  // The map slides; taps do nothing until it stands.
  auto* map = h.scene().Find("Home/Home Map/Map View")->GetComponent<engine::ScrollView>();
  const float start = map->scrollPosition();
  TapScreen();
  TapScreen();
  EXPECT_EQ(manager->taskIndex(), 1);
  EXPECT_FALSE(manager->allowNextTask());
  ASSERT_TRUE(h.RunUntil([&] { return manager->allowNextTask(); }, 3.0));
  EXPECT_NE(map->scrollPosition(), start);
  TalkOn(manager);

  // A pointer step: the dim takes a tap beside the cut-out, the button under it takes the tap.
  ASSERT_EQ(manager->taskIndex(), 2);
  TapOn("Home/Home Map/Decks Button");
  EXPECT_EQ(manager->taskIndex(), 2);
  EXPECT_EQ(GameModeSelector::lastTabNr(), 0) << "the deck tab stayed shut";
  TapOn("Home/Home Map/Top Bar/Inventory Button");
  ASSERT_EQ(manager->taskIndex(), 3);
  h.Frames(30);  // the inventory scales in
  TapOn("Inventory/Body/Close");
  ASSERT_EQ(manager->taskIndex(), 4);
  h.Frames(30);  // and scales out
  TalkOn(manager);
  TapOn("Home/Home Map/Map View/Map/Campaign");
  ASSERT_EQ(manager->taskIndex(), 6);
  h.Frames(10);
  TapOn("Home/Tab Campaign/Map View/Map/Level 1");
  ASSERT_TRUE(h.RunUntil([&] { return manager->taskIndex() == 7; }, 3.0)) << "after the preview opened";
  EXPECT_EQ(SavedFiles(), before) << "nothing of the part is saved while it runs";
  h.Frames(30);
  TapOn("Home/Tab Campaign/Battle Preview/Body/Fight");
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 1);
  EXPECT_NE(SavedFiles(), before) << "the part's end is saved";
  EXPECT_FALSE(SaveMaster::savingDisabled());

  // Part 2: the guided battle with the authored draws.
  ASSERT_TRUE(RunUntilScene("Battlefield"));
  auto* guide = Find<CombatTutorialManager>();
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(guide->active());
  EXPECT_FALSE(CombatSettings::playerStartsTurn()) << "the computer moves first";
  EXPECT_TRUE(SaveMaster::savingDisabled());
  ASSERT_TRUE(h.RunUntil([&] { return guide->taskIndex() == 1; }, 30.0)) << "the player's first turn";
  CardController* player = nullptr;
  CardController* enemy = nullptr;
  for (CardController* side : h.scene().FindObjectsOfType<CardController>(true)) (side->isPlayer() ? player : enemy) = side;
  ASSERT_NE(player, nullptr);
  ASSERT_NE(enemy, nullptr);
  const TutorialTaskList* battle = guide->taskList();
  const std::vector<const CardSO*> drawn = battle->deckCards();
  std::vector<const CardSO*> hand;
  for (const auto& card : player->hand()->cards()) hand.push_back(card->cardSO());
  ASSERT_GE(hand.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(std::find(hand.begin(), hand.end(), drawn[i]), hand.end()) << drawn[i]->objectName();

  // Only the pointed card is usable: the rest of the hand is locked and a tap on it does nothing.
  const CardSO* monkey = battle->tutorialTasks()[1].cardSO();
  VestrelCard* target = player->hand()->GetVestrelCard(monkey);
  ASSERT_NE(target, nullptr);
  for (DraggableCard* slot : player->hand()->draggableCards()) {
    VestrelCard* card = slot->vestrelCard();
    if (card->cardBattleData() == nullptr) continue;
    EXPECT_EQ(slot->disabledForTutorial(), card->cardSO() != monkey) << card->cardSO()->objectName();
    if (card->cardSO() != monkey) card->Click();
  }
  h.Frames(3);
  EXPECT_EQ(guide->taskIndex(), 1);
  target->Click();
  ASSERT_TRUE(h.RunUntil([&] { return guide->taskIndex() == 2; }, 3.0));
  h.Frames(20);
  Press("Screens/Card Preview/Content/Buttons/Play");
  ASSERT_TRUE(h.RunUntil([&] { return guide->taskIndex() == 3; }, 10.0));
  const auto onBoard = [&] {
    int count = 0;
    for (int i = 0; i < 3; ++i) count += player->allyField()->GetCreatureVestrelCard(i)->cardBattleData() != nullptr;
    return count;
  };
  EXPECT_EQ(onBoard(), 1) << "the monkey is played";
  Press("HUD/HUD Root/End Turn");
  ASSERT_TRUE(h.RunUntil([&] { return guide->taskIndex() == 5; }, 30.0))
      << "the computer's turn, then the draw; at " << guide->taskIndex() << " turn " << player->turnActive();
  player->actions().Apply(BattleAction::Draw(true));
  ASSERT_TRUE(h.RunUntil([&] { return guide->taskIndex() == 6; }, 10.0));
  VestrelCard* creature = player->allyField()->GetCreatureVestrelCard(battle->tutorialTasks()[6].fieldIndex());
  ASSERT_NE(creature->cardBattleData(), nullptr)
      << "the played creature stands in the pointed slot, not in "
      << player->allyField()->GetCreatureVestrelCard(0)->cardBattleData() << " "
      << player->allyField()->GetCreatureVestrelCard(1)->cardBattleData() << " "
      << player->allyField()->GetCreatureVestrelCard(2)->cardBattleData();
  creature->Click();
  ASSERT_TRUE(h.RunUntil([&] { return guide->taskIndex() == 7; }, 3.0));
  h.Frames(20);
  Press("Screens/Card Preview/Content/Buttons/Skill 1");
  ASSERT_TRUE(h.RunUntil([&] { return guide->taskIndex() == 8; }, 10.0));
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 1);
  Find<BattleResultManager>()->ProcessVictory();
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 2);
  EXPECT_FALSE(SaveMaster::savingDisabled());
  h.Frames(10);
  Find<BattleResultManager>()->LeaveBattle();
  ASSERT_TRUE(RunUntilScene("Home"));
  h.Frames(40);

  // Part 3 on the campaign tab, with the completion rewards through the rewards popup.
  manager = Find<TutorialManager>();
  ASSERT_TRUE(manager->running());
  EXPECT_EQ(manager->currentTaskList()->tutorialPartNumber(), 3);
  EXPECT_EQ(GameModeSelector::lastTabNr(), GameModeSelector::CAMPAIGN_INDEX);
  const auto afterBattle = SavedFiles();
  TalkOn(manager);
  // The gift: its text, then the rewards popup opens at once and the guide waits for its close.
  for (int i = 0; i < 3 && manager->taskIndex() == 1; ++i) TapScreen();
  auto* rewards = Find<RewardsDisplayer>();
  ASSERT_TRUE(rewards->isOpen());
  EXPECT_EQ(manager->taskIndex(), 3) << "waits for the popup to close";
  h.Frames(30);
  EXPECT_EQ(manager->taskIndex(), 3);
  rewards->ClaimRewards();
  ASSERT_TRUE(h.RunUntil([&] { return manager->taskIndex() == 4; }, 3.0));
  TapOn("Home/Tab Campaign/Bottom Bar/Home Button");
  ASSERT_EQ(manager->taskIndex(), 5);
  ASSERT_TRUE(h.RunUntil([&] { return manager->allowNextTask(); }, 3.0));
  TalkOn(manager);
  EXPECT_EQ(SavedFiles(), afterBattle);
  TalkOn(manager);
  EXPECT_FALSE(manager->running());
  EXPECT_TRUE(SaveMaster::playerData().tutorialCompleted());
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 3);
  EXPECT_TRUE(SaveMaster::settingsData().enableHighlightPlayableActions());
  EXPECT_NE(SavedFiles(), afterBattle);

  // Free play: the next start shows no tutorial and the completion is on disk.
  Restart();
  EXPECT_TRUE(SaveMaster::playerData().tutorialCompleted());
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frames(2);
  EXPECT_FALSE(Find<TutorialManager>()->running());
}

// The login scene leads a new player, once the language is chosen, into the tutorial's first part.
TEST_F(FirstSessionTest, TheLoginSceneLeadsANewPlayerIntoThePartOne) {
  ASSERT_TRUE(h.LoadSceneNow(LevelManager::LOGIN));
  h.Frames(3);
  for (const char* control : {LANGUAGE_CONFIRM_BUTTON, LOGIN_PLAY_OFFLINE_BUTTON, LOGIN_HOME_LOADER}) {
    Press(control);
    h.Frames(30);
  }
  ASSERT_TRUE(RunUntilScene("Home"));
  h.Frames(2);
  auto* manager = Find<TutorialManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->running());
  EXPECT_EQ(manager->taskIndex(), 0);
  EXPECT_EQ(manager->currentTaskList()->tutorialPartNumber(), 1);
}

// Leaving in the middle of part 1 keeps nothing of it: the next start runs it from its first step.
TEST_F(FirstSessionTest, ARestartInThePartsMiddleBeginsThePartAgain) {
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frames(40);
  auto* manager = Find<TutorialManager>();
  ASSERT_TRUE(manager->running());
  auto* fade = h.scene().Find("Tutorial/Tutorial Root/Fade Panel")->GetComponent<FadePanel>();
  for (int i = 0; i < 3; ++i) fade->OnPointerDown();  // the greeting, typed and read
  ASSERT_TRUE(h.RunUntil([&] { return manager->allowNextTask(); }, 3.0));
  for (int i = 0; i < 2; ++i) fade->OnPointerDown();
  ASSERT_EQ(manager->taskIndex(), 2);
  Press("Home/Home Map/Top Bar/Inventory Button");  // the inventory's own save request changes nothing
  ASSERT_EQ(manager->taskIndex(), 3);
  EXPECT_TRUE(SavedFiles().empty());

  Restart();
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 0);
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frames(2);
  manager = Find<TutorialManager>();
  ASSERT_TRUE(manager->running());
  EXPECT_EQ(manager->taskIndex(), 0);
}

// Only the battle the home tutorial starts is guided: any other leaves the usual rules alone.
TEST_F(FirstSessionTest, NoGuideInABattleOutsideTheTutorialsSecondPart) {
  struct Case {
    bool completed;
    int parts;
  };
  for (const Case c : {Case{true, 3}, Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(testing::Message() << "completed " << c.completed << ", parts " << c.parts);
    SaveMaster::playerData().SetTutorialPartsCompleted(c.parts);
    if (c.completed) SaveMaster::playerData().SetTutorialCompleted();
    SaveMaster::DisableSaving(false);
    ASSERT_TRUE(h.LoadSceneNow("Home"));
    h.Frames(3);
    Press("Home/Home Map/Map View/Map/Campaign");
    Press("Home/Tab Campaign/Map View/Map/Level 1");
    h.Frames(30);
    Press("Home/Tab Campaign/Battle Preview/Body/Fight");
    ASSERT_TRUE(RunUntilScene("Battlefield"));
    h.Frames(3);
    auto* guide = Find<CombatTutorialManager>();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->active());
    EXPECT_FALSE(h.scene().Find("Combat Tutorial Canvas")->activeSelf());
    EXPECT_FALSE(SaveMaster::savingDisabled() && c.completed);
  }
}

}  // namespace
}  // namespace vestrel::test
