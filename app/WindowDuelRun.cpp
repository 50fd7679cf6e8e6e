/*
 * Takes one device through an online duel as a sequence of steps: sign in, lobby, battle, result,
 * home. AfterFrame runs once per frame, looks at the scene and the managers, does at most a little
 * work and returns true while the run goes on. Lobby operations run as routines on the
 * LobbyManager, so each step waits by returning and testing again next frame. The battle's events
 * feed the counters, and Finish reports them with the result.
 */
#include "app/WindowDuelRun.h"

#include <cctype>
#include <iostream>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/app/LevelManager.h"
#include "game/battle/rules/BattleAction.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/multiplayer/BattlefieldRpcHandler.h"
#include "game/multiplayer/BattlefieldRpcHandlerSpawner.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"

namespace vestrel {

// Accepts "host", "quick", "play" or "join:" with a code of exactly six letters or digits:
// "join:AB12CD" passes, "join:AB1" gives nothing. "host" returns the options as constructed, so it
// relies on their default kind.
std::optional<WindowDuelRun::Options> WindowDuelRun::Parse(std::string_view value) {
  Options options;
  if (value == "host") return options;
  if (value == "quick" || value == "play") {
    options.kind = value == "quick" ? Kind::Quick : Kind::Play;
    return options;
  }
  constexpr std::string_view JOIN = "join:";
  if (value.substr(0, JOIN.size()) != JOIN) return std::nullopt;
  const std::string_view code = value.substr(JOIN.size());
  if (code.size() != 6) return std::nullopt;
  for (char c : code) {
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can
    // hold.
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return std::nullopt;
  }
  options.kind = Kind::Join;
  options.code = std::string(code);
  return options;
}

bool WindowDuelRun::AfterFrame(engine::Engine& engine, double now) {
  const std::string& scene = engine.scenes().activeSceneName();
  LobbyManager* manager = LobbyManager::instance();
  // Measured from the first sight of this player in the lobby, so one limit covers the lobby and
  // the battle together, and there is none before that. The comparison of steps relies on their
  // declared order.
  if (_lobbyShownAt >= 0.0 && now - _lobbyShownAt > STALL_SECONDS && _step < Step::Result) {
    _stopped = "the duel stalled";
    spdlog::error("duel run: no result {} s after the lobby", STALL_SECONDS);
    return false;
  }
  switch (_step) {
    case Step::SignIn: {
      const AuthenticationManager* accounts = AuthenticationManager::instance();
      if (scene != LevelManager::HOME || manager == nullptr || accounts == nullptr || !accounts->IsSignedIn())
        return true;
      // The step moves on before the operation starts, so it is started once and not again in the
      // next frame.
      _step = Step::Lobby;
      switch (_options.kind) {
        case Kind::Host:
          manager->StartRoutine(manager->CreatePrivateLobby());
          break;
        case Kind::Join:
          manager->StartRoutine(manager->JoinPrivateLobby(_options.code));
          break;
        case Kind::Quick:
          manager->StartRoutine(manager->CreateOrJoinLobbyQuickMatch());
          break;
        case Kind::Play:
          return true;  // the duel tab's buttons start it
      }
      spdlog::info("duel run: lobby operation started");
      return true;
    }
    case Step::Lobby: {
      // Depends on the role held now, not on the kind of run. The flag keeps the code to one line,
      // and std::endl flushes it, so a program reading the output gets it at once.
      if (manager != nullptr && !_codePrinted && !manager->lobbyJoinCode().empty() &&
          manager->role() == LobbyManager::Role::Host) {
        _codePrinted = true;
        std::cout << "code " << manager->lobbyJoinCode() << std::endl;
        spdlog::info("duel run: lobby code {}", manager->lobbyJoinCode());
      }
      if (scene == LevelManager::BATTLEFIELD) {
        _step = Step::Battle;
        return true;
      }
      RealtimeDuelDisplay* duel = RealtimeDuelDisplay::instance();
      if (duel == nullptr) return true;
      if (duel->playerCombatData().isValid() && _lobbyShownAt < 0.0) _lobbyShownAt = now;
      // If either player's data becomes invalid, the time is reset to -1 and the wait before
      // getting ready starts over when both are back.
      if (!duel->playerCombatData().isValid() || !duel->enemyCombatData().isValid()) {
        _bothShownAt = -1.0;
        return true;
      }
      if (_bothShownAt < 0.0) {
        _bothShownAt = now;
        spdlog::info("duel run: both players in the lobby");
      }
      // Asked again each frame until the display reports this player as ready.
      if (!duel->thisPlayerReady() && now - _bothShownAt >= READY_DELAY) {
        spdlog::info("duel run: ready");
        duel->SetReady();
      }
      return true;
    }
    case Step::Battle: {
      if (scene != LevelManager::BATTLEFIELD) return true;
      engine::Scene& battle = engine.scenes().activeScene();
      if (!_judge) _judge = battle.FindObjectOfType<BattleResultManager>();
      if (!_spawner) _spawner = battle.FindObjectOfType<BattlefieldRpcHandlerSpawner>();
      // The handler may appear later than its spawner, so this is tried each frame; the flag keeps
      // the events from being added twice, which would double the counts.
      if (BattlefieldRpcHandlerSpawner* spawner = _spawner.get(); spawner != nullptr && !_hooked) {
        if (BattlefieldRpcHandler* handler = spawner->handler()) {
          _hooked = true;
          // Both devices compare the same hash after each mirrored action: the last one is the duel's.
          handler->HashCompared.Add(this, [this](std::size_t count, std::uint64_t hash) {
            _hashesCompared = count;
            _hash = hash;
          });
          handler->ActionMirrored.Add(this, [this](const BattleAction& action) {
            ++_mirrored;
            if (action.kind == BattleAction::Kind::EndTurn) ++_turnsEnded;
            // The conditional picks which of the two counters is raised, by the side that played
            // the card.
            if (action.kind == BattleAction::Kind::PlayCard) ++(action.player ? _playsHere : _playsThere);
          });
        }
      }
      if (_options.turnsBeforeWalk > 0 && !_turnsPlayed) {
        // Stores how many actions had been mirrored once enough turns were over and both sides had
        // played a card. Those plays make the number at least 2, so 0 can stand for not reached
        // yet.
        if (_turnsPlayedAt == 0 && _turnsEnded >= _options.turnsBeforeWalk && _playsHere > 0 && _playsThere > 0) {
          _turnsPlayedAt = _mirrored;
        }
        // Waits until the hashes have caught up: if the mark was set at 14 actions, the turns
        // count as played once 14 hashes were compared.
        if (_turnsPlayedAt > 0 && _hashesCompared >= _turnsPlayedAt) {
          _turnsPlayed = true;
          spdlog::info("duel run: {} turns played over the link, {} state hashes compared", _turnsEnded,
                       _hashesCompared);
        }
      }
      BattleResultManager* judge = _judge.get();
      if (judge == nullptr || !judge->battleFinished()) return true;
      _result = judge->victory() ? "victory" : "defeat";
      spdlog::info("duel run: {}", _result);
      _step = Step::Result;
      _frames = 0;
      return true;
    }
    case Step::Result:
      // The last hashes cross while the result shows.
      if (++_frames == FRAMES_AFTER_RESULT) {
        if (BattleResultManager* judge = _judge.get()) judge->LeaveBattle();
      }
      if (scene == LevelManager::HOME && _frames > FRAMES_AFTER_RESULT) {
        _step = Step::Home;
        _frames = 0;
      }
      return true;
    case Step::Home:
      // A short stay at home before the run ends; afterwards each further call returns false.
      if (++_frames < FRAMES_AT_HOME) return true;
      _step = Step::Over;
      return false;
    case Step::Over:
      return false;
  }
  return true;
}

std::string WindowDuelRun::Finish() const {
  // Without a result there are no figures to give, only the reason for stopping. The hash is
  // padded to 16 hex digits, so the reports of two devices can be compared as text.
  if (_result.empty()) return _stopped;
  return fmt::format(
      "result {}\nhash {:016x}\nhashes compared {}\nmirrored {} turns ended, {} cards played here, {} there", _result,
      _hash, _hashesCompared, _turnsEnded, _playsHere, _playsThere);
}

}  // namespace vestrel
