/*
 * Times a computer-played battle frame by frame and sums it up. Prepare sets up the rules before
 * the scene exists, AfterFrame is then called once per presented frame until it returns false, and
 * Finish turns the collected times into a report. Nothing is timed until the battle scene is
 * active and its BattleResultManager is found, so loading stays out of the figures. A result, the
 * turn cap or a stalled turn ends the run, and each leaves its reason in the outcome text that
 * Finish prints.
 */
#include "app/WindowBattleRun.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/LevelManager.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

// Compares with the names that SetUpName gives, the ones the log prints as well, so the two cannot
// drift apart. The match is exact, and a new set-up is accepted only once it is added to this
// list.
std::optional<ComputerBattle::SetUp> WindowBattleRun::ParseSetUp(std::string_view name) {
  using SetUp = ComputerBattle::SetUp;
  for (SetUp setUp : {SetUp::Default, SetUp::HeroLess, SetUp::Ruins, SetUp::BotFight}) {
    if (name == ComputerBattle::SetUpName(setUp)) return setUp;
  }
  return std::nullopt;
}

bool WindowBattleRun::Prepare() {
  std::string error;
  if (!ComputerBattle::Prepare(_options.setUp, &error)) {
    spdlog::error("Computer battle: cannot set up '{}': {}", ComputerBattle::SetUpName(_options.setUp), error);
    return false;
  }
  // A won campaign battle writes the stars of the level being fought: one must be.
  if (CombatSettings::gameMode() == GameMode::Campaign && SaveMaster::campaignData().levelBeingChallenged() < 1) {
    SaveMaster::campaignData().SetLevelBeingChallenged(1);
  }
  CombatSettings::SetPlayerStartsTurnRandomly();
  spdlog::info("Computer battle: set-up '{}', turn cap {}", ComputerBattle::SetUpName(_options.setUp),
               _options.turnCap);
  return true;
}

bool WindowBattleRun::AfterFrame(engine::Engine& engine, double presentStart, double presentedAt) {
  engine::SceneManager& scenes = engine.scenes();
  const double start = engine.time().clockAtFrameStart();
  if (!_judge) {
    if (scenes.activeSceneName() != LevelManager::BATTLEFIELD) return true;
    _judge = scenes.activeScene().FindObjectOfType<BattleResultManager>();
    if (!_judge) return true;
  }
  if (scenes.activeSceneName() != LevelManager::BATTLEFIELD) {
    _outcome = "the battle scene was left";
    return false;
  }
  if (!_started) {
    _started = true;
    _firstStart = start;
    _lastTurnChange = start;
  }
  // A frame's whole time is known once the next one starts.
  if (_pending) _times.Add(_lastWork * 1000.0, _lastPresentTime * 1000.0, (start - _lastStart) * 1000.0);
  _lastStart = start;
  _lastWork = presentedAt - start;
  _lastPresentTime = presentedAt - presentStart;
  _lastPresent = presentedAt;
  _pending = true;

  if (!_side) _side = scenes.activeScene().FindObjectOfType<CardController>();
  // Either side answers with the battle's one count.
  const CardController* side = _side.get();
  const int turn = side != nullptr ? side->totalTurnCounter() : 0;
  // The stored turn starts at -1, so even a first count of 0 is a change and restarts the stall
  // clock.
  if (turn != _lastTurn) {
    _lastTurn = turn;
    _lastTurnChange = presentedAt;
  }
  const BattleResultManager* judge = _judge.get();
  // Tested before the cap and the stall, so a finished battle keeps its result while its last
  // frames run.
  if (judge != nullptr && judge->battleFinished()) {
    if (_framesAfterResult == 0) {
      _outcome = fmt::format("{} after {} turns", judge->victory() ? "the player's side won" : "the player's side lost",
                             turn);
    }
    // True for the first 89 frames after the result, false on the 90th.
    return ++_framesAfterResult < FRAMES_AFTER_RESULT;
  }
  // With a cap of 40 the run goes on through turn 40 and stops when the count reaches 41.
  if (turn > _options.turnCap) {
    _outcome = fmt::format("turn cap of {} reached without a result", _options.turnCap);
    return false;
  }
  if (presentedAt - _lastTurnChange > STALL_SECONDS) {
    _outcome = fmt::format("stalled: turn {} did not end within {:.0f} s", turn, STALL_SECONDS);
    spdlog::error("Computer battle: {}", _outcome);
    return false;
  }
  return true;
}

std::string WindowBattleRun::Finish(const std::string& renderer, bool vsync, int targetFrameRate) {
  const FrameTimes::Summary work = _times.work();
  std::size_t over8 = 0;
  std::size_t over16 = 0;
  // A frame of 17 ms counts in both figures, one of 10 ms only in the first.
  for (double ms : _times.workTimes()) {
    if (ms > 8.0) ++over8;
    if (ms > 1000.0 / 60.0) ++over16;
  }
  std::string text = fmt::format(
      "Computer battle '{}' in the window: {}; {:.1f} s of real time\n"
      "renderer {}, vsync {}, target frame rate {}\n{}\n"
      "work over 8 ms: {} frames, over 16.7 ms: {} frames",
      ComputerBattle::SetUpName(_options.setUp), _outcome, _lastPresent - _firstStart, renderer, vsync ? "on" : "off",
      targetFrameRate > 0 ? std::to_string(targetFrameRate) : std::string("none (vsync paces)"), _times.Report(), over8,
      over16);
  if (work.count == 0) text += "\nno battle frame was timed";
  // Logs the report line by line. After the last line the end is the text's size, so the next
  // start lies past it and the loop stops.
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    spdlog::info("{}", text.substr(start, end - start));
  }
  if (!_options.csv.empty() && _times.WriteCsv(_options.csv)) {
    spdlog::info("Frame times written to {}", _options.csv.string());
  }
  return text;
}

}  // namespace vestrel
