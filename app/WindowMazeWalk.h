#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "app/FrameTimes.h"

namespace engine {
class Engine;
}  // namespace engine

namespace vestrel {

// A walk through a maze floor in the window, timed frame by frame: the saved run, or a fresh one
// (on a scratch save unless a data folder is given), the pawn sent tile by tile as the keys would send it (always to the neighbour it has visited
// least, never onto an enemy, a trap or the floor's exit, so the walk stays on its floor), until
// the number of steps is walked. The frames are timed from the first step to the last arrival.
class WindowMazeWalk {
public:
  // A walk whose pawn has not moved for this long (real seconds) has stalled: the run stops.
  static constexpr double STALL_SECONDS = 20.0;

  struct Options {
    int steps = 200;
    // Each frame's times as CSV; empty: none.
    std::filesystem::path csv;
  };

  explicit WindowMazeWalk(Options options) : _options(std::move(options)) {}

  // Starts a run with the first deck; false (logged) when the save cannot have one.
  bool Prepare();
  // After each presented frame, with the clock's times before and after the present; false once
  // the walk is over.
  bool AfterFrame(engine::Engine& engine, double presentStart, double presentedAt);
  // The figures (also logged) and the CSV.
  std::string Finish(const std::string& renderer, bool vsync, int targetFrameRate);

private:
  Options _options;
  FrameTimes _times;
  std::map<std::pair<int, int>, int> _visits;
  int _stepsTaken = 0;
  bool _started = false;
  bool _pending = false;
  double _lastStart = 0.0;
  double _lastWork = 0.0;
  double _lastPresentTime = 0.0;
  double _firstStart = 0.0;
  double _lastPresent = 0.0;
  double _lastMove = 0.0;
  std::string _outcome = "stopped before its end";
};

}  // namespace vestrel
