/*
 * Assembles the tasks screen in code: a dimming layer, a panel with three tabs, a masked scrolling
 * list of prebuilt rows and a countdown. BuildTasksScreen attaches TasksDisplay last, because
 * SetupTasks needs the finished tabs, countdown and rows. Row works the same way on a smaller
 * scale, gathering its widgets before it sets up the TaskDisplay. No task data is read here; the
 * rows get their tasks later from TasksDisplay.
 */
#include "game/task_screens/TasksScreen.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/action_available/ActionAvailableHandlerItemBox.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/task_screens/TaskDisplay.h"
#include "game/task_screens/TasksDisplay.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemBoxTile.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/Header.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ProgressBar.h"
#include "game/ui/general/RefreshInText.h"
#include "game/ui/general/TaskDisplayBackground.h"
#include "game/ui/general/TextHeaders.h"
#include "game/ui/general/UiParts.h"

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
using engine::VerticalAlignment;

// The pool is fixed: a list with more tasks than this shows only its first ROWS entries, so raise
// it when the achievements grow.
constexpr int ROWS = 20;  // the longest list, the achievements
// Distance from the top of one row to the top of the next, gap included.
constexpr float ROW_HEIGHT = 170.0f;

// Builds the row at position index, counted from 0 at the top, and returns its wired TaskDisplay.
TaskDisplay* Row(GameObject* content, int index) {
  GameObject* row = content->scene().CreateUIObject("Task", content);
  engine::RectTransform* rect = row->rectTransform();
  // Anchored to the content's top edge across its full width, so the offsets below count down from
  // the top.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  // The row is 30 units narrower than the content and 154 of its 170 units tall, which leaves a
  // gap of 16 between rows.
  rect->SetSizeDelta({-30.0f, ROW_HEIGHT - 16.0f});
  // Row 0 starts at -10, row 1 at -180 and row 19 at -3240.
  rect->SetAnchoredPosition({0.0f, -10.0f - ROW_HEIGHT * static_cast<float>(index)});

  GameObject* backgroundObject = content->scene().CreateUIObject("Background", row);
  backgroundObject->rectTransform()->Stretch();
  engine::Image* background = Fill(backgroundObject, HexColor("#34495E"), true);
  TextLocalizerUI* description =
      Localised(Stretched(backgroundObject, "Label"), LocalisedString(), 40.0f, Color::White(), HorizontalAlignment::Left);
  engine::Text* descriptionText = description->textField();
  // The insets keep the text clear of the progress bar below it (60) and of the reward tile on the
  // right (250).
  descriptionText->rectTransform()->SetOffsetMin({30.0f, 60.0f});
  descriptionText->rectTransform()->SetOffsetMax({-250.0f, -10.0f});
  auto* backgroundParts = backgroundObject->AddComponent<TaskDisplayBackground>();
  backgroundParts->Setup(background, descriptionText);

  GameObject* bar = Place(backgroundObject, "Progress", {0.0f, 0.0f}, {330.0f, 38.0f}, {600.0f, 34.0f});
  Fill(bar, HexColor("#17202A"));
  GameObject* fillObject = content->scene().CreateUIObject("Fill", bar);
  fillObject->rectTransform()->Stretch();
  engine::Image* fill = Fill(fillObject, HexColor("#48C9B0"));
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  auto* progressBar = bar->AddComponent<ProgressBar>();
  // The bar gets no text of its own; the digits go to the TaskDisplay as progressText.
  progressBar->Setup(fill, nullptr);
  engine::Text* progressText = Label(Stretched(bar, "Label"), 30.0f, Color::White());

  ItemBox* reward = ItemBoxTile::Build(row, "Reward", {1.0f, 0.5f}, {-120.0f, 0.0f}, 130.0f);
  ActionAvailableHandlerItemBox::AddTo(reward);

  auto* display = row->AddComponent<TaskDisplay>();
  TaskDisplay::Parts parts;
  parts.background = backgroundParts;
  parts.description = description;
  parts.progressText = progressText;
  parts.progressBar = progressBar;
  parts.itemBox = reward;
  display->Setup(parts);
  return display;
}

}  // namespace

TasksDisplay* BuildTasksScreen(GameObject* parent) {
  engine::Scene& scene = parent->scene();
  GameObject* screen = scene.CreateUIObject("Tasks Screen", parent);
  screen->rectTransform()->Stretch();
  // Hidden until shown: the screen's opening draws it once everything is wired.
  screen->SetActive(false);
  GameObject* dim = scene.CreateUIObject("Fade Panel", screen);
  dim->rectTransform()->Stretch();
  auto* fadePanel = dim->AddComponent<FadePanel>();
  fadePanel->Setup(Fill(dim, Color(0.0f, 0.0f, 0.0f, 0.6f), true));

  GameObject* panel = Place(screen, "Panel", {0.5f, 0.5f}, {0.0f, -40.0f}, {1040.0f, 1700.0f});
  Fill(panel, HexColor("#1B2631"), true);

  // Tabs.
  GameObject* bar = Place(panel, "Tabs", {0.5f, 1.0f}, {0.0f, -70.0f}, {1000.0f, 110.0f});
  Fill(bar, HexColor("#2E4057"));
  GameObject* title = Place(bar, "Title Bar", {0.5f, 0.5f}, {}, {1000.0f, 110.0f});
  std::vector<Header*> headers;
  // The order is the tab index: TasksDisplay maps 0 to daily, 1 to weekly and 2 to achievements,
  // so a key moved here would label the wrong list.
  for (const char* key : {"id_tasks_daily", "id_tasks_weekly", "id_tasks_achievements"}) {
    GameObject* object = Place(bar, key, {0.5f, 0.5f}, {}, {320.0f, 90.0f});
    GameObject* selected = Place(object, "Selected", {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    selected->rectTransform()->Stretch();
    Fill(selected, HexColor("#4F6D7A"));
    engine::Text* text = Localised(Stretched(object, "Label"), LocalisedString(key), 38.0f, Color::White())->textField();
    auto* header = object->AddComponent<Header>();
    header->Setup(selected, text);
    headers.push_back(header);
  }
  auto* tabs = bar->AddComponent<TextHeaders>();
  tabs->Setup(title, headers);
  tabs->SetHeaderPositions();

  // Rows in a scrolling list.
  GameObject* view = Place(panel, "Task List", {0.5f, 1.0f}, {0.0f, -940.0f}, {1000.0f, 1440.0f});
  Fill(view, HexColor("#17202A"), true);
  // Clips the rows outside the view: the content is 3540 units tall, the view 1440.
  view->AddComponent<engine::RectMask>();
  GameObject* content = scene.CreateUIObject("Content", view);
  engine::RectTransform* rect = content->rectTransform();
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  // 20 rows of 170 plus 140 give 3540; the last row ends at 3394, so 146 units stay free beneath
  // it.
  rect->SetSizeDelta({0.0f, ROW_HEIGHT * ROWS + 140.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  std::vector<TaskDisplay*> rows;
  // The order matters: TasksDisplay gives row i the task at position i of the open tab's list.
  for (int i = 0; i < ROWS; ++i) rows.push_back(Row(content, i));
  view->AddComponent<engine::ScrollView>()->SetContent(content->rectTransform());

  // The countdown, under the rows' header.
  GameObject* countdownObject = Place(panel, "Refresh In", {0.5f, 1.0f}, {0.0f, -170.0f}, {1000.0f, 50.0f});
  engine::Text* countdownText = Label(Stretched(countdownObject, "Label"), 36.0f, Color::White());
  auto* countdown = countdownObject->AddComponent<RefreshInText>();
  countdown->Setup(countdownText, nullptr);

  auto* display = screen->AddComponent<TasksDisplay>();
  display->Setup(screen, fadePanel);
  display->SetupTasks(tabs, countdown, rows);
  return display;
}

}  // namespace vestrel
