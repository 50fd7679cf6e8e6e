#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace vestrel {

class BattleResultManager;
class BattlefieldRpcHandlerSpawner;

// A realtime duel in the window, arranged and played without a hand on it: once the home scene
// runs signed in, the lobby manager hosts a private lobby (printing "code CODE"), joins one by
// its code or quick-matches; the lobby's ready is pressed a moment after both players are shown;
// the computer plays this side of the battle (the app builds it so) and a moment after the result
// the battle is left for home, where the run ends. Prints "result victory|defeat" and "hash HEX"
// (the state hash both devices compared after the last mirrored action, so the two windows print
// the same) and how many were compared.
class WindowDuelRun {
 public:
  enum class Kind { Host, Join, Quick, Play };
  struct Options {
    Kind kind = Kind::Host;
    std::string code;  // Join only
    // On the battlefield a --walk waits until this many turns have ended over the link, each side
    // has played a card and both devices have compared the state hash after them; 0: no wait.
    int turnsBeforeWalk = 0;
  };
  // Real seconds the lobby's players stay on screen before ready is pressed.
  static constexpr double READY_DELAY = 3.0;
  // Frames kept after the result, and at home after the duel.
  static constexpr int FRAMES_AFTER_RESULT = 150;
  static constexpr int FRAMES_AT_HOME = 60;
  // A duel not over after this many real seconds from the lobby's first record has stalled.
  static constexpr double STALL_SECONDS = 600.0;

  // "host", "quick", "join:CODE" (six characters) or "play" (the player's own taps, as --walk gives
  // them, open the lobby: the duel tab's buttons); none for anything else.
  static std::optional<Options> Parse(std::string_view value);

  explicit WindowDuelRun(Options options) : _options(std::move(options)) {}

  // After each frame, with the clock's time: drives the duel; false once the run is over.
  bool AfterFrame(engine::Engine& engine, double now);
  // Whether the walk waits for the mirrored turns (Options::turnsBeforeWalk) still to be played.
  bool HoldsWalk() const { return _step == Step::Battle && _options.turnsBeforeWalk > 0 && !_turnsPlayed; }
  // "result ...", "hash ...", "hashes compared ..." and "mirrored ..." lines, or why the run stopped.
  std::string Finish() const;

 private:
  enum class Step { SignIn, Lobby, Battle, Result, Home, Over };

  Options _options;
  Step _step = Step::SignIn;
  bool _codePrinted = false;
  double _bothShownAt = -1.0;
  double _lobbyShownAt = -1.0;
  engine::Ref<BattleResultManager> _judge;
  engine::Ref<BattlefieldRpcHandlerSpawner> _spawner;
  bool _hooked = false;
  int _frames = 0;
  std::string _result;
  std::uint64_t _hash = 0;
  std::size_t _hashesCompared = 0;
  // Mirrored actions (sent and heard) and what they were.
  std::size_t _mirrored = 0;
  int _turnsEnded = 0;
  int _playsHere = 0;
  int _playsThere = 0;
  // The mirrored action whose hash ends the wait for the turns; 0 until the turns are played.
  std::size_t _turnsPlayedAt = 0;
  bool _turnsPlayed = false;
  std::string _stopped = "stopped before the duel ended";
};

}  // namespace vestrel
