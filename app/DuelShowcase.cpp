#include "app/DuelShowcase.h"

#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/SafeAreaInset.h"
#include "game/app/AppServices.h"
#include "game/content/FieldList.h"
#include "game/duel_screens/DuelTab.h"
#include "game/multiplayer/MatchmakingDisplay.h"
#include "game/multiplayer/RankedDuelResult.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/ShellScenes.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextHeaders.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

namespace {

constexpr double CLOCK_WAIT = 5.0;

void LoadLadder(int rank, int wins, const DateTime& lastDerank) {
  nlohmann::json json{{"_currentRank", rank}, {"_consecutivePvPWins", wins}, {"_lastDerankTime", lastDerank.ToString()}};
  FieldList::Load(json, SaveMaster::rankedPvPData(), "RankedPvPData");
}

// Builds the tab once the clock has its first answer, on the sample state of the screen asked for.
class DuelShowcaseBuilder : public engine::Component {
public:
  void Setup(AppServices services, SceneSystems systems, engine::GameObject* parent, std::string name) {
    _services = std::move(services);
    _systems = systems;
    _parent = parent;
    _name = std::move(name);
  }

protected:
  void Update() override {
    // The casual page as a tap on its header opens it, once the screen has shown its first page.
    if (TextHeaders* headers = _headers.get(); headers != nullptr && _name == "duel-casual" && ++_framesSinceBuilt == 3) {
      headers->MoveToTab(1);
    }
    // The clock starts at the new save's start time and is online until a request fails: it has
    // answered once the time has moved on from there.
    const bool answered = (TimeSystem::currentDateTime() - TimeSystem::TrustedTimeStart()).totalSeconds() > 0.0;
    if (_built || (!answered && time().unscaledTime() < CLOCK_WAIT)) return;
    _built = true;
    const DateTime now = TimeSystem::currentDateTime();
    spdlog::info("Duel showcase: built at {} (clock {})", now.ToString(), answered ? "answered" : "not answered");
    if (_name == "new-season") {
      LoadLadder(3, 6, now.AddMonths(-2));
    } else if (_name == "rank-up") {
      // Silver with one win to go: the victory takes the player to gold.
      LoadLadder(1, 7, now);
      RandomSource random(7);
      RankedDuelResult::OnRankedDuelStart();
      RankedDuelResult::OnRankedDuelVictory(random);
    } else {
      LoadLadder(1, 3, now);
    }
    DuelTab::Services services;
    services.duel = DuelTab::HomeServices(_services, _systems.levelManager, _systems.inputBlocker, nullptr, nullptr);
    const DuelTab::Built built = DuelTab::Build(gameObject().scene(), _parent, services);
    _headers = built.headers;
    if (_name == "duel-queue") built.queue->Show();
  }

private:
  AppServices _services;
  SceneSystems _systems;
  engine::GameObject* _parent = nullptr;
  std::string _name;
  bool _built = false;
  engine::Ref<TextHeaders> _headers;
  int _framesSinceBuilt = 0;
};

}  // namespace

bool IsDuelScreenName(std::string_view name) {
  return name == "duel" || name == "duel-casual" || name == "duel-queue" || name == "rank-up" || name == "new-season";
}

void BuildDuelScreen(engine::Scene& scene, const AppServices& services, std::string_view name) {
  SaveMaster::DisableSaving(true);
  SceneSystems systems = BuildSceneSystems(scene, services);
  engine::GameObject* canvas =
      MakeScreenCanvas(scene, "Canvas", engine::Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});
  engine::GameObject* safe = scene.CreateUIObject("Safe Area", canvas);
  safe->rectTransform()->Stretch();
  safe->AddComponent<engine::SafeAreaInset>();
  systems.systems->AddComponent<DuelShowcaseBuilder>()->Setup(services, systems, safe, std::string(name));
}

}  // namespace vestrel
