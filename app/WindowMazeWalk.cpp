/*
 * Drives a pawn through a maze floor one tile at a time and measures the frames this takes.
 * Prepare settles which saved run is walked and must succeed first. AfterFrame then runs once per
 * presented frame, recording times and, when the pawn stands free, choosing and requesting the
 * next step. A count of visits per tile steers that choice, so the walk spreads over the floor
 * without planning a path. Once AfterFrame returns false, the outcome text is set and Finish turns
 * it and the collected times into the report.
 */
#include "app/WindowMazeWalk.h"

#include <array>
#include <limits>
#include <tuple>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/LevelManager.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MazeTile.h"
#include "game/mictlan/Pawn.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

bool WindowMazeWalk::Prepare() {
  // With no steps to take, AfterFrame would end the walk before its first move and nothing would
  // be timed.
  if (_options.steps < 1) {
    spdlog::error("Maze walk: {} steps is no walk", _options.steps);
    return false;
  }
  // A run saved in the data folder is walked on where it stands (a won battle's return shows
  // first); otherwise a fresh one starts with the first deck.
  const bool resumed = SaveMaster::mictlanData().currentFloor() != 0 && !SaveMaster::mictlanData().gameOver();
  // Floor 0 or a finished game counts as no run, and the old data is cleared before the new run is
  // set up.
  if (!resumed) {
    SaveMaster::ClearMictlanData();
    SaveMaster::mictlanData().Initialize(1);
  }
  if (SaveMaster::mictlanData().GetMictlanHero() == nullptr) {
    spdlog::error("Maze walk: the run has no hero; the content lacks the player's hero");
    return false;
  }
  spdlog::info("Maze walk: {} steps on {}", _options.steps,
               resumed ? fmt::format("the saved run, floor {}", SaveMaster::mictlanData().currentFloor()) : std::string("a fresh run"));
  return true;
}

bool WindowMazeWalk::AfterFrame(engine::Engine& engine, double presentStart, double presentedAt) {
  engine::SceneManager& scenes = engine.scenes();
  if (scenes.activeSceneName() != LevelManager::MICTLAN) {
    // Before the first step another scene only means the maze is still to come; after it, the walk
    // cannot go on.
    if (_started) {
      _outcome = fmt::format("the maze scene was left after {} steps", _stepsTaken);
      return false;
    }
    return true;
  }
  Pawn* pawn = scenes.activeScene().FindObjectOfType<Pawn>();
  if (pawn == nullptr || pawn->currentMazeTile() == nullptr || pawn->mazeGenerator() == nullptr) return true;
  const double start = engine.time().clockAtFrameStart();
  // A clock of 10.000 at frame start, 10.012 after the present and 10.016 at the next start gives
  // 12 ms of work and 16 ms for the frame. The frame that ends the walk stays pending and is not
  // added.
  if (_started) {
    // A frame's whole time is known once the next one starts.
    if (_pending) _times.Add(_lastWork * 1000.0, _lastPresentTime * 1000.0, (start - _lastStart) * 1000.0);
    _lastStart = start;
    _lastWork = presentedAt - start;
    _lastPresentTime = presentedAt - presentStart;
    _lastPresent = presentedAt;
    _pending = true;
  }
  // This comes before the step count check, so the last step's motion is still timed until the
  // pawn arrives.
  if (!pawn->movementAllowed() || pawn->isWalking()) {
    if (_started && presentedAt - _lastMove > STALL_SECONDS) {
      _outcome = fmt::format("stalled after {} steps: the pawn did not move for {:.0f} s", _stepsTaken, STALL_SECONDS);
      spdlog::error("Maze walk: {}", _outcome);
      return false;
    }
    return true;
  }
  if (_stepsTaken >= _options.steps) {
    _outcome = fmt::format("{} steps walked", _stepsTaken);
    return false;
  }
  MazeTile& here = *pawn->currentMazeTile();
  MazeGenerator& maze = *pawn->mazeGenerator();
  // Counting the tile underfoot before looking around makes the walk press on: the tile just left
  // has at least 1 visit, an unseen one 0. In a dead end the way back is the only candidate and is
  // taken.
  ++_visits[{here.x(), here.y()}];
  const std::array<std::tuple<bool, MovementDirection, int, int>, 4> sides{{
      {here.rightWallPresent(), MovementDirection::Right, 1, 0},
      {here.leftWallPresent(), MovementDirection::Left, -1, 0},
      {here.topWallPresent(), MovementDirection::Up, 0, 1},
      {here.bottomWallPresent(), MovementDirection::Down, 0, -1},
  }};
  MovementDirection best = MovementDirection::None;
  bool bestIsFind = false;
  int fewest = std::numeric_limits<int>::max();
  for (const auto& [wall, side, dx, dy] : sides) {
    const MazeTile* next = wall ? nullptr : maze.At(here.x() + dx, here.y() + dy);
    if (next == nullptr || next->isEndingTile() || next->HasEnemy() || next->HasTrap()) continue;
    const auto seen = _visits.find({next->x(), next->y()});
    const int visits = seen != _visits.end() ? seen->second : 0;
    // Of the least visited, an item or a chest first: the pick-ups are part of what is timed.
    const bool find = next->HasItem() || next->HasChest();
    // On equal visits the earlier side stays, unless only the later one holds a find. A chest on a
    // tile visited once still loses to a plain unvisited tile.
    if (visits < fewest || (visits == fewest && find && !bestIsFind)) {
      fewest = visits;
      best = side;
      bestIsFind = find;
    }
  }
  if (best == MovementDirection::None) {
    _outcome = fmt::format("boxed in after {} steps: every way on leads to an enemy, a trap or the exit", _stepsTaken);
    return false;
  }
  // Timing begins with the frame that makes the first request; its values are stored here because
  // the block above was skipped.
  if (!_started) {
    _started = true;
    _firstStart = start;
    _lastStart = start;
    _lastWork = presentedAt - start;
    _lastPresentTime = presentedAt - presentStart;
    _pending = true;
  }
  if (bestIsFind) spdlog::info("Maze walk: step {} picks up a find (frame {})", _stepsTaken + 1, engine.time().frameCount());
  // One key press: one tile.
  pawn->RequestMovement(best);
  pawn->StopMovementRequest();
  ++_stepsTaken;
  _lastMove = presentedAt;
  return true;
}

std::string WindowMazeWalk::Finish(const std::string& renderer, bool vsync, int targetFrameRate) {
  std::size_t over16 = 0;
  for (double ms : _times.workTimes()) {
    if (ms > 1000.0 / 60.0) ++over16;
  }
  std::string text = fmt::format(
      "Maze walk in the window: {}; {:.1f} s of real time\n"
      "renderer {}, vsync {}, target frame rate {}\n{}\n"
      "work over 16.7 ms: {} frames",
      _outcome, _lastPresent - _firstStart, renderer, vsync ? "on" : "off",
      targetFrameRate > 0 ? std::to_string(targetFrameRate) : std::string("none (vsync paces)"), _times.Report(), over16);
  if (_times.count() == 0) text += "\nno maze frame was timed";
  // Logs the report line by line. For the last line the end becomes the text's size, so the next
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
