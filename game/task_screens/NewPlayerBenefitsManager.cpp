/*
 * Builds the new-player benefits screen in code and fills it with tasks from the save data. Build
 * creates the popup first, then the rows, and hands both to their components. When the screen is
 * enabled, OnAfterEnable connects the reward handlers, refreshes the progress and passes the task
 * list to SetUI, which pairs tasks and rows by index.
 */
#include "game/task_screens/NewPlayerBenefitsManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/action_available/ActionAvailableHandlerItemBox.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/task_screens/ExplanationPanel.h"
#include "game/task_screens/TaskDisplayNPB.h"
#include "game/task_screens/TasksDisplay.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemBoxTile.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/UiParts.h"
#include "game/ui/general/ProgressBar.h"
#include "game/ui/general/TaskDisplayBackground.h"

namespace vestrel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using ui_parts::Fill;
using ui_parts::Label;
using ui_parts::Localised;
using ui_parts::Place;
using ui_parts::Stretched;

// Rows are made once in Build, so this is also the largest number of tasks the screen can show.
constexpr int ROWS = 5;
// Distance from one row to the next; the row itself is 20 units lower, which leaves a gap.
constexpr float ROW_HEIGHT = 200.0f;

// Builds a coloured box with a stretched, localised label and puts the button on the box itself,
// so the returned component belongs to the whole area.
engine::Button* TextButtonAt(GameObject* parent, const char* name, const char* key, Vector2 anchor, Vector2 position,
                             Vector2 size, Color color) {
  GameObject* object = Place(parent, name, anchor, position, size);
  Fill(object, color, true);
  Localised(Stretched(object, "Label"), LocalisedString(key), 36.0f, Color::White());
  return object->AddComponent<engine::Button>();
}

// Builds one row and returns its display. Everything under the background object is part of what
// TaskDisplay copies for its dissolve; the reward tile and the two buttons hang on the row itself
// and stay out of that copy.
TaskDisplayNPB* Row(GameObject* panel, int index, ExplanationPanel* explanation) {
  // Positions count down from the panel's top: index 0 sits at -260 and index 4 at -260 - 4 * 200
  // = -1060.
  GameObject* row = Place(panel, "Benefit", {0.5f, 1.0f}, {0.0f, -260.0f - ROW_HEIGHT * static_cast<float>(index)},
                          {960.0f, ROW_HEIGHT - 20.0f});
  GameObject* backgroundObject = panel->scene().CreateUIObject("Background", row);
  backgroundObject->rectTransform()->Stretch();
  engine::Image* background = Fill(backgroundObject, HexColor("#34495E"), true);
  TextLocalizerUI* description =
      Localised(Stretched(backgroundObject, "Label"), LocalisedString(), 40.0f, Color::White(), HorizontalAlignment::Left);
  engine::Text* descriptionText = description->textField();
  // These insets keep the text clear of the progress bar in the lowest 70 units and of the tile
  // and buttons in the right-hand 320.
  descriptionText->rectTransform()->SetOffsetMin({30.0f, 70.0f});
  descriptionText->rectTransform()->SetOffsetMax({-320.0f, -10.0f});
  auto* backgroundParts = backgroundObject->AddComponent<TaskDisplayBackground>();
  backgroundParts->Setup(background, descriptionText);

  GameObject* bar = Place(backgroundObject, "Progress", {0.0f, 0.0f}, {310.0f, 45.0f}, {560.0f, 36.0f});
  Fill(bar, HexColor("#17202A"));
  GameObject* fillObject = panel->scene().CreateUIObject("Fill", bar);
  fillObject->rectTransform()->Stretch();
  engine::Image* fill = Fill(fillObject, HexColor("#48C9B0"));
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  auto* progressBar = bar->AddComponent<ProgressBar>();
  // No text is given to the bar, because TaskDisplay writes the progress into its own text field,
  // created next.
  progressBar->Setup(fill, nullptr);
  engine::Text* progressText = Label(Stretched(bar, "Label"), 30.0f, Color::White());

  ItemBox* reward = ItemBoxTile::Build(row, "Reward", {1.0f, 0.5f}, {-150.0f, 0.0f}, 130.0f);
  ActionAvailableHandlerItemBox::AddTo(reward);
  // Go has the same anchor and position as the reward tile, so the two are meant to take turns: Go
  // until the target is reached, the reward after that.
  engine::Button* go =
      TextButtonAt(row, "Go", "id_go", {1.0f, 0.5f}, {-150.0f, 0.0f}, {220.0f, 110.0f}, HexColor("#2874A6"));
  engine::Button* explain =
      TextButtonAt(row, "Explain", "id_question_mark", {1.0f, 0.5f}, {-20.0f, 45.0f}, {60.0f, 60.0f}, HexColor("#7D3C98"));

  auto* display = row->AddComponent<TaskDisplayNPB>();
  TaskDisplay::Parts parts;
  parts.background = backgroundParts;
  parts.description = description;
  parts.progressText = progressText;
  parts.progressBar = progressBar;
  parts.itemBox = reward;
  // The shared parts go to the TaskDisplay setup; the buttons and the popup, which only this kind
  // of row has, follow through SetupNPB.
  display->Setup(parts);
  display->SetupNPB(go, explain, explanation);
  return display;
}

}  // namespace

void NewPlayerBenefitsManager::RemapReferences(const engine::CloneMap& map) {
  // The base class remaps its own references first; the loop then takes each row by reference, so
  // that the stored entry itself is changed and not a copy.
  CanvasDisplay::RemapReferences(map);
  for (auto& row : _taskDisplays) map.Remap(row);
}

void NewPlayerBenefitsManager::SetupRows(std::vector<TaskDisplayNPB*> taskDisplays) {
  // Cleared first, so a second call replaces the rows instead of adding to them.
  _taskDisplays.clear();
  for (TaskDisplayNPB* row : taskDisplays) _taskDisplays.emplace_back(row);
}

void NewPlayerBenefitsManager::OnAfterEnable() {
  for (auto& row : _taskDisplays) {
    if (TaskDisplayNPB* display = row.get()) {
      // Assigned on each enable, so opening the screen again replaces the handler and a reward is
      // not added twice.
      display->RewardsClicked = [](const ItemData& reward) { AddRewards(reward); };
      // A claimed benefit shows so at once.
      display->NewAchievementCreated = nullptr;
    }
  }
  auto& achievements = SaveMaster::achievementsData();
  // Progress is refreshed before the list is read, so the rows are drawn with current amounts.
  achievements.RefreshProgress(TaskGroup::NewPlayerBenefits);
  SetUI(achievements.GetTaskList(TaskGroup::NewPlayerBenefits));
}

void NewPlayerBenefitsManager::SetUI(const std::vector<TaskData*>& list) {
  for (std::size_t k = 0; k < _taskDisplays.size(); ++k) {
    TaskDisplayNPB* row = _taskDisplays[k].get();
    // A missing row still uses up its index, so the rows after it keep their own tasks.
    if (row == nullptr) continue;
    const bool shown = k < list.size();
    // With three tasks and five rows, rows 0 to 2 are shown and 3 and 4 are switched off. SetUI on
    // the row is called only where list[k] exists.
    row->gameObject().SetActive(shown);
    if (shown) row->SetUI(list[k]);
  }
}

void NewPlayerBenefitsManager::AddRewards(const ItemData& itemData) { TasksDisplay::AddRewards(itemData); }

NewPlayerBenefitsManager* NewPlayerBenefitsManager::Build(GameObject* parent) {
  engine::Scene& scene = parent->scene();
  GameObject* screen = scene.CreateUIObject("New Player Benefits Screen", parent);
  screen->rectTransform()->Stretch();
  // Switched off before its contents are added, so the screen stays hidden until it is opened.
  screen->SetActive(false);
  GameObject* dim = scene.CreateUIObject("Fade Panel", screen);
  dim->rectTransform()->Stretch();
  auto* fadePanel = dim->AddComponent<FadePanel>();
  fadePanel->Setup(Fill(dim, Color(0.0f, 0.0f, 0.0f, 0.6f), true));
  GameObject* panel = Place(screen, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1020.0f, 1400.0f});
  Fill(panel, HexColor("#1B2631"), true);
  Localised(Stretched(Place(panel, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {960.0f, 100.0f}), "Label"), LocalisedString("id_new_player_benefits"), 56.0f, Color::White());

  // The explanation popup over the rows.
  GameObject* popup = scene.CreateUIObject("Explanation", screen);
  popup->rectTransform()->Stretch();
  popup->SetActive(false);
  // Created before the box, so as the earlier sibling it lies behind it.
  GameObject* popupDim = scene.CreateUIObject("Fade Panel", popup);
  popupDim->rectTransform()->Stretch();
  auto* popupFade = popupDim->AddComponent<FadePanel>();
  popupFade->Setup(Fill(popupDim, Color(0.0f, 0.0f, 0.0f, 0.5f), true));
  GameObject* ui = Place(popup, "UI", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 520.0f});
  Fill(ui, HexColor("#212F3D"), true);
  TextLocalizerUI* explanationLocaliser = Localised(Stretched(ui, "Label"), LocalisedString(), 40.0f, Color::White());
  engine::Text* explanationText = explanationLocaliser->textField();
  explanationText->rectTransform()->SetOffsetMin({40.0f, 40.0f});
  explanationText->rectTransform()->SetOffsetMax({-40.0f, -40.0f});
  auto* explanation = popup->AddComponent<ExplanationPanel>();
  // The popup has a fade panel of its own, separate from the screen's, so it can darken the rows
  // while the screen stays open.
  explanation->Setup(popupFade);
  explanation->SetupPanel(ui, explanationLocaliser);
  // A tap on the backdrop closes the popup.
  popupDim->AddComponent<engine::Button>()->onClick.Add(explanation, [explanation] { explanation->Hide(); });

  std::vector<TaskDisplayNPB*> rows;
  // The popup must exist by now, since each row keeps the pointer for its explain button. The
  // order of this list is the order from top to bottom that SetUI relies on.
  for (int i = 0; i < ROWS; ++i) rows.push_back(Row(panel, i, explanation));
  // The popup draws over the rows.
  popup->SetAsLastSibling();

  auto* display = screen->AddComponent<NewPlayerBenefitsManager>();
  display->Setup(screen, fadePanel);
  display->SetupRows(rows);
  return display;
}

}  // namespace vestrel
