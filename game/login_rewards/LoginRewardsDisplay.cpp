/*
 * Builds the login rewards screen in code and fills it from the cycle's state. Build lays out one
 * tile per day and hands the widgets over in day order; SetUI then pairs widget i with entry i of
 * LoginRewards::Days, so that order must be kept. The screen starts inactive, and enabling it runs
 * SetUI through OnAfterEnable, so each opening shows the state of that moment. A claim goes
 * through the tile's own LoginReward, without passing through this class.
 */
#include "game/login_rewards/LoginRewardsDisplay.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/action_available/ActionAvailableHandlerItemBox.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/login_rewards/LoginReward.h"
#include "game/login_rewards/LoginRewards.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemBoxTile.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {
namespace {

using engine::GameObject;
using engine::Vector2;
using ui_parts::Label;
using ui_parts::Localised;
using ui_parts::Place;
using ui_parts::Stretched;

}  // namespace

// The base class remaps its own references; the tile list is this class's part, or a copy would
// drive the original's tiles.
void LoginRewardsDisplay::RemapReferences(const engine::CloneMap& map) {
  CanvasDisplay::RemapReferences(map);
  for (auto& reward : _loginRewards) map.Remap(reward);
}

void LoginRewardsDisplay::SetupRewards(std::vector<LoginReward*> loginRewards) {
  _loginRewards.clear();
  for (LoginReward* reward : loginRewards) _loginRewards.emplace_back(reward);
}

bool LoginRewardsDisplay::AddAndShowLoginRewardIfNextDay() {
  if (!LoginRewards::AddLoginRewardIfNextDay()) {
    return false;
  }
  // During the tutorial the day is still added, and true returned, but the screen stays closed.
  if (SaveMaster::playerData().tutorialCompleted()) {
    Show();
  }
  return true;
}

void LoginRewardsDisplay::SetUI() {
  const auto days = LoginRewards::Days();
  // Bounded by both lists, so a screen given fewer tiles than days fills those it has.
  for (std::size_t i = 0; i < _loginRewards.size() && i < days.size(); ++i) {
    if (LoginReward* widget = _loginRewards[i].get()) {
      widget->SetUI(days[i].reward, days[i].day, days[i].available, days[i].claimed);
    }
  }
}

LoginRewardsDisplay* LoginRewardsDisplay::Build(GameObject* parent) {
  engine::Scene& scene = parent->scene();
  GameObject* screen = scene.CreateUIObject("Login Rewards Screen", parent);
  screen->rectTransform()->Stretch();
  // Hidden until shown: the screen's opening draws it once everything is wired.
  screen->SetActive(false);
  GameObject* dim = scene.CreateUIObject("Fade Panel", screen);
  dim->rectTransform()->Stretch();
  auto* fadePanel = dim->AddComponent<FadePanel>();
  auto* dimImage = dim->AddComponent<engine::Image>();
  dimImage->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  fadePanel->Setup(dimImage);

  GameObject* panel = Place(screen, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 1400.0f});
  auto* panelImage = panel->AddComponent<engine::Image>();
  panelImage->SetColor(HexColor("#1B2631"));
  GameObject* title = Place(panel, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 100.0f});
  Localised(Stretched(title, "Label"), LocalisedString("id_login_rewards"), 60.0f, engine::Color::White());

  std::vector<LoginReward*> widgets;
  constexpr int COLUMNS = 4;
  for (int i = 0; i < GlobalSettingsSO::LOGIN_REWARD_DAYS; ++i) {
    const int column = i % COLUMNS;
    const int line = i / COLUMNS;
    // The last day sits alone in the middle of its line.
    const float x = i == GlobalSettingsSO::LOGIN_REWARD_DAYS - 1 ? 0.0f : -345.0f + 230.0f * static_cast<float>(column);
    GameObject* tile = Place(panel, "Day", {0.5f, 1.0f}, {x, -260.0f - 250.0f * static_cast<float>(line)}, {210.0f, 230.0f});
    tile->AddComponent<engine::Image>()->SetColor(HexColor("#2C3E50"));
    GameObject* dayObject = Place(tile, "Day Text", {0.5f, 1.0f}, {0.0f, -34.0f}, {200.0f, 60.0f});
    // Starts without a string; LoginReward::SetUI sets the day's when the screen opens.
    TextLocalizerUI* dayText = Localised(Stretched(dayObject, "Label"), LocalisedString(), 38.0f, engine::Color::White());
    ItemBox* box = ItemBoxTile::Build(tile, "Reward", {0.5f, 0.5f}, {0.0f, -28.0f}, 150.0f);
    ActionAvailableHandlerItemBox::AddTo(box);
    auto* widget = tile->AddComponent<LoginReward>();
    widget->Setup(box, dayText);
    widgets.push_back(widget);
  }
  auto* display = screen->AddComponent<LoginRewardsDisplay>();
  display->Setup(screen, fadePanel);
  display->SetupRewards(widgets);
  return display;
}

}  // namespace vestrel
