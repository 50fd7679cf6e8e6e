#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/FrameTimes.h"
#include "engine/core/Ref.h"
#include "game/app/ComputerBattle.h"

namespace engine {
class Engine;
}  // namespace engine

namespace vestrel {

class BattleResultManager;
class CardController;

// A battle in the window with the computer on both sides, at real speed, timed frame by frame:
// the battle scene as a player sees it, from its first frame to a moment after the result, or
// until the turn cap. The app builds the scene with the computer on the player's side.
class WindowBattleRun {
public:
  // Frames kept after the result, so the result popup's own frames are timed too.
  static constexpr int FRAMES_AFTER_RESULT = 90;
  // A battle whose turn has not changed for this long (real seconds) has stalled: the run stops.
  static constexpr double STALL_SECONDS = 120.0;

  struct Options {
    ComputerBattle::SetUp setUp = ComputerBattle::SetUp::HeroLess;
    // The run stops once this many turns (both sides counted) are over.
    int turnCap = 40;
    // Each frame's times as CSV; empty: none.
    std::filesystem::path csv;
  };

  // "default", "hero-less", "ruins", "bot-fight"; none for any other name.
  static std::optional<ComputerBattle::SetUp> ParseSetUp(std::string_view name);

  explicit WindowBattleRun(Options options) : _options(std::move(options)) {}

  // Sets the battle up from the loaded library; false (logged) when the library lacks what it needs.
  bool Prepare();
  // After each presented frame, with the clock's times before and after the present. Records the
  // frame while the battle scene runs; false once the run is over.
  bool AfterFrame(engine::Engine& engine, double presentStart, double presentedAt);
  // The figures (also logged) and the CSV; renderer: the renderer's name and whether it waits
  // for the display's refresh.
  std::string Finish(const std::string& renderer, bool vsync, int targetFrameRate);

  const FrameTimes& times() const { return _times; }
  std::string outcome() const { return _outcome; }

private:
  Options _options;
  FrameTimes _times;
  engine::Ref<BattleResultManager> _judge;
  engine::Ref<CardController> _side;
  bool _started = false;
  double _lastStart = 0.0;
  double _lastWork = 0.0;
  double _lastPresentTime = 0.0;
  bool _pending = false;
  int _framesAfterResult = 0;
  int _lastTurn = -1;
  double _lastTurnChange = 0.0;
  double _firstStart = 0.0;
  double _lastPresent = 0.0;
  std::string _outcome = "stopped before its end";
};

}  // namespace vestrel
