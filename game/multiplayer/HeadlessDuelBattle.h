#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/battle/rules/CombatSettings.h"
#include "game/utilities/RandomSource.h"

namespace engine {
class Resources;
}  // namespace engine

namespace vestrel {

class BattleResultManager;
class BattlefieldRpcHandler;
class BattlefieldRpcHandlerSpawner;
class CardController;
class IDuelLobby;
class NetworkLayer;

// One device's side of a realtime duel played headless: the battle scene's pieces without views,
// the computer making the local player's moves, the other side driven by the peer through the
// duel's message handler. Two of them, joined by a link, run in one process: each keeps its own
// battle set-up and random source and installs them only while it steps (its turn count is its own battle state). The clock
// jumps from one wait to the next. The asset library must be loaded.
class HeadlessDuelBattle {
public:
  struct Options {
    std::uint64_t seed = 1;
    // The duel's set-up as this device writes it (mode RealtimeDuel, who starts, both decks).
    CombatSettings::Values setUp;
    // Both outlive the battle; the layer is already started as host or client.
    NetworkLayer* layer = nullptr;
    IDuelLobby* lobby = nullptr;
    // The computer plays the local side; without it nothing moves unless the test acts.
    bool computerPlays = true;
  };

  HeadlessDuelBattle(engine::Resources& resources, const Options& options);
  ~HeadlessDuelBattle();
  HeadlessDuelBattle(const HeadlessDuelBattle&) = delete;
  HeadlessDuelBattle& operator=(const HeadlessDuelBattle&) = delete;

  // One frame: the link is polled, then the battle runs up to its next wait.
  void Step();
  // Runs f with this battle's set-up and random source installed.
  template <class F>
  auto Within(F&& f) {
    Installed scope(*this);
    return f();
  }

  bool resultDecided() const;
  bool victory() const;
  // The result is decided and the local side's turn is over.
  bool finished() const;
  int results() const { return _victories + _defeats; }
  // The battle's state hash with the host's side first (the same on both devices when in step).
  std::uint64_t stateHash() const;
  double time() const;
  long frames() const { return _frames; }

  BattlefieldRpcHandler* handler() const;
  BattlefieldRpcHandlerSpawner& spawner() const;
  BattleResultManager& judge() const;
  CardController& player() const;
  CardController& enemy() const;

private:
  struct Parts;
  class Installed {
  public:
    explicit Installed(HeadlessDuelBattle& battle);
    ~Installed();
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

  private:
    CombatSettings::Scope _setUp;
    RandomSource::ScopedShared _random;
  };

  CombatSettings::Values _setUp;
  RandomSource _randomSource;
  std::unique_ptr<Parts> _parts;
  NetworkLayer* _layer = nullptr;
  int _victories = 0;
  int _defeats = 0;
  long _frames = 0;
};

}  // namespace vestrel
