/*
 * Builds the popups behind the home map's daily buttons, together with those buttons and their red
 * dots. One canvas holds the tasks, login rewards, card sale, card pack and benefits screens, each
 * with a close button; a column on the map tab opens the first four, and the caller's
 * benefitsButton opens the fifth. A benefit's go button leads from task kind to place name, to an
 * index of HOME_PLACES and so to a map button, which is why placeButtons has to keep that order.
 * The screens are built before the buttons, whose actions capture them.
 */
#include "game/scenes/HomeDailyScreens.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/action_available/ActionAvailableHandlerCardSale.h"
#include "game/action_available/ActionAvailableHandlerParent.h"
#include "game/action_available/ActionAvailableHandlerTasks.h"
#include "game/action_available/ActionAvailableMark.h"
#include "game/card_sale/CardSaleDisplayer.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/login_rewards/LoginRewardsDisplay.h"
#include "game/saving/data/TaskData.h"
#include "game/scenes/HomeScene.h"
#include "game/task_screens/NewPlayerBenefitsManager.h"
#include "game/task_screens/TaskDisplayNPB.h"
#include "game/task_screens/TasksDisplay.h"
#include "game/task_screens/TasksScreen.h"
#include "game/tasks/TaskSO.h"
#include "game/ui/ExitButton.h"
#include "game/ui/HomeMapButton.h"
#include "game/ui/establishments/BuildingsScreens.h"
#include "game/ui/establishments/CardPackAnimator.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextButton.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {

using engine::GameObject;
using engine::Vector2;

// HomeScene.cpp holds the neighbouring orders, 20 for the item popup and 30 for the rewards; a
// change on either side has to keep this value between them.
constexpr int DAILY_SCREENS_SORTING = 25;  // over the deck list and item popup, under the rewards
constexpr float BUTTON_WIDTH = 300.0f;
constexpr float BUTTON_HEIGHT = 100.0f;

using ui_parts::Place;

// The map's daily buttons and the screens' close buttons: a caption at 0.4 of the height.
engine::Button* MakeButton(GameObject* parent, const char* name, const char* key, Vector2 anchor, Vector2 position,
                           Vector2 size, engine::Color color, std::function<void()> action) {
  return ui_parts::MakeTextButton(parent, name, LocalisedString(key), anchor, position, size, color, std::move(action), 0.4f)
      ->button();
}

// The red dot at a button's top right corner, hidden until its handler shows it.
ActionAvailableMark* MakeMark(GameObject* button) {
  GameObject* mark = Place(button, ACTION_MARK, {1.0f, 1.0f}, {-12.0f, -12.0f}, {40.0f, 40.0f});
  auto* image = mark->AddComponent<engine::Image>();
  image->SetColor(HexColor("#E53935"));
  // The dot lies over the button's corner, so it must let taps through; as a raycast target it
  // would take the press meant for the button.
  image->SetRaycastTarget(false);
  mark->SetActive(false);
  return mark->AddComponent<ActionAvailableMark>();
}

// A close button at the top right of a screen.
void AddClose(GameObject* screen, const char* name, std::function<void()> close, bool backKey) {
  engine::Button* button = MakeButton(screen, name, "id_close", {1.0f, 1.0f}, {-120.0f, -150.0f}, {200.0f, 90.0f},
                                      HexColor("#2D2420"), std::move(close));
  // Of the screens here, the card sale and the packs, which close with a plain SetActive(false),
  // pass true; the three that close through their own Hide or Close pass false.
  if (backKey) button->gameObject().AddComponent<ExitButton>()->Setup(button);
}

}  // namespace

int HomePlaceOfTaskKind(std::string_view kind) {
  // Places are written by name and looked up in HOME_PLACES on each call, so reordering that list
  // needs no change here, while renaming one of its places makes the kinds routed to it answer -1.
  struct Route {
    std::string_view kind;
    const char* place;
  };
  static constexpr Route ROUTES[] = {
      {"ClearCampaignLevelNPBTaskSO", "Campaign"},  {"ClearCampaignLevelTaskSO", "Campaign"},
      {"DefeatCreaturesTaskSO", "Campaign"},        {"PlayCardsTaskSO", "Campaign"},
      {"PlaySpellCardsTaskSO", "Campaign"},         {"ClearRuinsLevelTaskSO", "Ruins"},
      {"ClearTempleFloorTaskSO", "Temple"},         {"CollectCocoaGardenTaskSO", "Cocoa Garden"},
      {"CollectMictlanChestsTaskSO", "Mictlan"},    {"ReachMictlanFloorTaskSO", "Mictlan"},
      {"HireLumberjacksTaskSO", "Forest"},          {"HireMinersTaskSO", "Mine"},
      {"PurchaseMarketplaceItemsTaskSO", "Marketplace"}, {"ObtainArenaVictoriesTaskSO", "Arena"},
      {"PlayRankedPvPMatchesTaskSO", "Arena"},      {"ReachArenaScoreTaskSO", "Arena"},
      {"ReachFinalArenaRankTaskSO", "Arena"},
  };
  for (const Route& route : ROUTES) {
    // Whole kinds are compared by their characters, so near names such as the two campaign level
    // kinds each need a row. "HireMinersTaskSO" matches the row for "Mine", and the answer is the
    // position of the HOME_PLACES entry called "Mine".
    if (route.kind != kind) continue;
    for (std::size_t i = 0; i < HOME_PLACES.size(); ++i) {
      if (std::string_view(HOME_PLACES[i].name) == route.place) return static_cast<int>(i);
    }
  }
  return -1;
}

LoginRewardsDisplay* BuildHomeDailyScreens(GameObject* mapTab, GameObject* benefitsButton,
                                           std::span<HomeMapButton* const> placeButtons) {
  engine::Scene& scene = mapTab->scene();
  // Always on: each screen switches only itself, so the login rewards can open themselves.
  GameObject* canvas =
      MakeScreenCanvas(scene, "Daily Screens", Vector2{1080.0f, 1920.0f}, DAILY_SCREENS_SORTING);

  TasksDisplay* tasks = BuildTasksScreen(canvas);
  // The button actions outlive this function, so they hold a Ref and test it at each press; when
  // it answers null the press does nothing.
  engine::Ref<TasksDisplay> tasksRef(tasks);
  AddClose(&tasks->gameObject(), TASKS_CLOSE_BUTTON, [tasksRef] { if (TasksDisplay* t = tasksRef.get()) t->Hide(); },
           false);

  LoginRewardsDisplay* login = LoginRewardsDisplay::Build(canvas);
  engine::Ref<LoginRewardsDisplay> loginRef(login);
  AddClose(&login->gameObject(), LOGIN_REWARDS_CLOSE_BUTTON,
           [loginRef] { if (LoginRewardsDisplay* l = loginRef.get()) l->Close(); }, false);

  CardSaleDisplayer* sale = CardSaleDisplayer::Build(canvas);
  engine::Ref<GameObject> saleRef(&sale->gameObject());
  AddClose(&sale->gameObject(), CARD_SALE_CLOSE_BUTTON, [saleRef] { if (GameObject* s = saleRef.get()) s->SetActive(false); },
           true);

  // The card shop's pack offer, with the reveal over it.
  GameObject* packs = scene.CreateUIObject("Card Packs Screen", canvas);
  packs->rectTransform()->Stretch();
  CardPackAnimator* reveal = BuildingsScreens::BuildCardPackAnimator(packs);
  BuildingsScreens::BuildCardPackOffer(packs, reveal);
  // The offer takes the reveal as an argument, so the reveal has to be built first and would lie
  // beneath it; moving it to the end of the siblings draws it on top.
  reveal->gameObject().SetAsLastSibling();
  reveal->gameObject().SetActive(false);
  engine::Ref<GameObject> packsRef(packs);
  AddClose(packs, CARD_PACKS_CLOSE_BUTTON, [packsRef] { if (GameObject* p = packsRef.get()) p->SetActive(false); }, true);
  packs->SetActive(false);

  NewPlayerBenefitsManager* benefits = NewPlayerBenefitsManager::Build(canvas);
  engine::Ref<NewPlayerBenefitsManager> benefitsRef(benefits);
  AddClose(&benefits->gameObject(), BENEFITS_CLOSE_BUTTON,
           [benefitsRef] { if (NewPlayerBenefitsManager* b = benefitsRef.get()) b->Hide(); }, false);
  // placeButtons only views the caller's storage, which may be gone when a go button is pressed,
  // so the closures below keep their own copy of the handles.
  std::vector<engine::Ref<HomeMapButton>> places(placeButtons.begin(), placeButtons.end());
  for (const engine::Ref<TaskDisplayNPB>& row : benefits->taskDisplays()) {
    if (TaskDisplayNPB* display = row.get()) {
      display->GoClicked = [benefitsRef, places](const TaskData& task) {
        // Hiding comes before the lookup, so a task without a place still closes the benefits and
        // leaves the player on the map.
        if (NewPlayerBenefitsManager* b = benefitsRef.get()) b->Hide();
        const TaskSO* definition = task.taskSO();
        const int index = definition != nullptr ? HomePlaceOfTaskKind(definition->kind()) : -1;
        // The sign is tested before the cast, since -1 as a size_t would become a huge number. The
        // second test covers a placeButtons span shorter than HOME_PLACES.
        if (index < 0 || static_cast<std::size_t>(index) >= places.size()) return;  // the map itself
        if (HomeMapButton* place = places[static_cast<std::size_t>(index)].get()) {
          // A locked place shows what unlocks it, as a tap on the map would.
          if (place->unlocked()) {
            place->ButtonClicked();
          } else {
            place->InvisibleButtonClicked();
          }
        }
      };
    }
  }

  // The buttons down the right edge of the map, below the top bar.
  GameObject* column = Place(mapTab, "Daily Buttons", {1.0f, 1.0f}, {-170.0f, -460.0f}, {BUTTON_WIDTH, 500.0f});
  // The four buttons are 100 high and sit 120 apart, at -50, -170, -290 and -410, which leaves
  // gaps of 20. A fifth at -530 would fall outside the 500 high column.
  const Vector2 size{BUTTON_WIDTH, BUTTON_HEIGHT};
  engine::Button* tasksButton =
      MakeButton(column, TASKS_BUTTON, "id_tasks", {0.5f, 1.0f}, {0.0f, -50.0f}, size, HexColor("#C8553D"),
                 [tasksRef] { if (TasksDisplay* t = tasksRef.get()) t->Show(); });
  engine::Button* loginButton =
      MakeButton(column, LOGIN_REWARDS_BUTTON, "id_login_rewards", {0.5f, 1.0f}, {0.0f, -170.0f}, size,
                 HexColor("#8E5BA8"), [loginRef] { if (LoginRewardsDisplay* l = loginRef.get()) l->Show(); });
  engine::Button* saleButton =
      MakeButton(column, CARD_SALE_BUTTON, "id_card_sale", {0.5f, 1.0f}, {0.0f, -290.0f}, size, HexColor("#2E7D4F"),
                 [saleRef] { if (GameObject* s = saleRef.get()) s->SetActive(true); });
  MakeButton(column, CARD_PACKS_BUTTON, "id_card_packs", {0.5f, 1.0f}, {0.0f, -410.0f}, size, HexColor("#2874A6"),
             [packsRef] { if (GameObject* p = packsRef.get()) p->SetActive(true); });
  (void)loginButton;  // the login days have no mark of their own: the screen opens itself instead

  // The tasks mark shows while any of the three lists has a claimable task.
  std::vector<ActionAvailableHandler*> lists;
  for (TaskGroup group : {TaskGroup::DailyTask, TaskGroup::WeeklyTask, TaskGroup::Achievements}) {
    GameObject* holder = scene.CreateUIObject("Tasks List Mark", &tasksButton->gameObject());
    auto* list = holder->AddComponent<ActionAvailableHandlerTasks>();
    list->SetTaskGroup(group);
    // Each list handler gets a mark of its own, but this one has no Image, so switching it on
    // draws nothing. The dot the player sees belongs to the parent handler on the button.
    GameObject* hidden = scene.CreateUIObject("Hidden Mark", holder);
    hidden->SetActive(false);
    list->SetMark(hidden->AddComponent<ActionAvailableMark>());
    lists.push_back(list);
  }
  // The parent watches the three lists as its children; new-player benefits are left out because
  // they have their own button and mark below.
  auto* tasksMark = tasksButton->gameObject().AddComponent<ActionAvailableHandlerParent>();
  tasksMark->SetChildren(std::move(lists));
  tasksMark->SetMark(MakeMark(&tasksButton->gameObject()));

  auto* saleMark = saleButton->gameObject().AddComponent<ActionAvailableHandlerCardSale>();
  saleMark->SetMark(MakeMark(&saleButton->gameObject()));

  // Without a benefits button the benefits screen is still built, but nothing here opens it or
  // marks it. The button arrives with no action of its own, so this listener is what makes it
  // work.
  if (benefitsButton != nullptr) {
    if (auto* button = benefitsButton->GetComponent<engine::Button>()) {
      button->onClick.Add([benefitsRef] { if (NewPlayerBenefitsManager* b = benefitsRef.get()) b->Show(); });
    }
    auto* benefitsMark = benefitsButton->AddComponent<ActionAvailableHandlerTasks>();
    benefitsMark->SetTaskGroup(TaskGroup::NewPlayerBenefits);
    benefitsMark->SetMark(MakeMark(benefitsButton));
  }
  return login;
}

}  // namespace vestrel
