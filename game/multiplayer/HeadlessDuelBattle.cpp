/*
 * Runs a complete battle scene on a test clock that it moves itself, jumping to the next wake time
 * instead of waiting for it. The constructor builds the scene, then the judge, then the spawner
 * that ties the battle to the network layer, and on request a computer player. The caller repeats
 * Step until finished() and can compare stateHash with the peer's. Construction, Step and
 * destruction run inside an Installed scope, which carries this battle's own set-up and random
 * source.
 */
#include "game/multiplayer/HeadlessDuelBattle.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "engine/time/Time.h"
#include "game/battle/view/AiController.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/BattleStateCapture.h"
#include "game/battle/view/CardController.h"
#include "game/multiplayer/BattlefieldRpcHandler.h"
#include "game/multiplayer/BattlefieldRpcHandlerSpawner.h"
#include "game/multiplayer/DuelTimer.h"
#include "game/multiplayer/SyncingIcon.h"
#include "game/multiplayer/NetworkLayer.h"

namespace vestrel {

namespace {

constexpr double FRAME = 1.0 / 60.0;
// Puts the clock just past a wake time rather than exactly on it.
constexpr double JUMP_NUDGE = 1e-6;

}  // namespace

// The clock is declared before the engine because the engine is constructed from it; members are
// destroyed in reverse, so the clock also outlives the engine.
struct HeadlessDuelBattle::Parts {
  explicit Parts(engine::Resources& resources) : engine(clock, resources) {}
  engine::TestClock clock;
  engine::Engine engine;
  BattleSceneBuilder::Battle battle;
  BattleResultManager* judge = nullptr;
  BattlefieldRpcHandlerSpawner* spawner = nullptr;
};

// Made on the stack around work on the battle, so its two members, built from this battle's set-up
// and random source, last exactly as long as that work.
HeadlessDuelBattle::Installed::Installed(HeadlessDuelBattle& battle)
    : _setUp(battle._setUp), _random(battle._randomSource) {}

HeadlessDuelBattle::Installed::~Installed() = default;

HeadlessDuelBattle::HeadlessDuelBattle(engine::Resources& resources, const Options& options)
    : _setUp(options.setUp), _randomSource(options.seed), _layer(options.layer) {
  Installed scope(*this);
  _parts = std::make_unique<Parts>(resources);
  engine::Engine& engine = _parts->engine;
  // Without a cap, a jump over a long wait reaches the game as one full step.
  engine.time().maximumDeltaTime = std::numeric_limits<double>::infinity();
  engine.time().fixedDeltaTime = 0.0;
  engine::Scene& scene = engine.scenes().activeScene();
  // A reference to the pointer, not a copy: the builder wants its finished check before the judge
  // exists. The check answers false until the pointer is set below, and stays valid after the
  // constructor because Parts lives on the heap.
  BattleResultManager*& judge = _parts->judge;
  _parts->battle = BattleSceneBuilder::Build(scene, [&judge] { return judge != nullptr && judge->battleFinished(); });
  const BattleSceneBuilder::Battle& battle = _parts->battle;
  judge = scene.CreateGameObject("Battle Result")->AddComponent<BattleResultManager>();
  BattleResultManager::References references;
  references.playerHeroAvatar = battle.playerAvatar;
  references.enemyHeroAvatar = battle.enemyAvatar;
  references.playerCardController = battle.player;
  references.enemyCardController = battle.enemy;
  references.inputBlocker = battle.inputBlocker;
  // Counts evaluations instead of keeping a flag, so a result evaluated twice shows up as 2. It
  // captures this, so the battle must stay at its address.
  references.evaluateBattleResult = [this](bool isVictory) { ++(isVictory ? _victories : _defeats); };
  judge->Setup(references);

  BattlefieldRpcHandler::Battle pieces;
  pieces.player = battle.player;
  pieces.enemy = battle.enemy;
  pieces.sequencer = battle.sequencer;
  pieces.inputBlocker = battle.inputBlocker;
  pieces.judge = judge;
  _parts->spawner = scene.CreateGameObject("Battlefield Rpc Handler Spawner")->AddComponent<BattlefieldRpcHandlerSpawner>();
  _parts->spawner->Setup(options.layer, options.lobby, pieces);

  if (options.computerPlays) {
    auto* ai = scene.CreateGameObject("Player Computer")->AddComponent<AiController>();
    ai->Setup(battle.player, battle.targetSelector, battle.sequencer);
    BattlefieldRpcHandlerSpawner* spawner = _parts->spawner;
    // The computer waits for the peer as a player's input would.
    ai->SetHold([spawner] {
      const BattlefieldRpcHandler* handler = spawner->handler();
      // No handler yet counts as waiting, so the computer is held until the spawner has one.
      return handler == nullptr || handler->awaitingPeer();
    });
  }
}

HeadlessDuelBattle::~HeadlessDuelBattle() {
  Installed scope(*this);
  // Released by hand so that the scene comes down while the scope is still in place; left to the
  // member's own destructor, it would go after the scope had ended.
  _parts.reset();
}

void HeadlessDuelBattle::Step() {
  Installed scope(*this);
  // Polled before the wake time is asked for, so anything the messages schedule can count towards
  // this step's jump.
  if (_layer) _layer->Poll();
  engine::Engine& engine = _parts->engine;
  const std::optional<double> wake = engine.NextWakeTime();
  const double now = _parts->clock.Now();
  // At 2.0 with a wake at 3.5 the clock goes to 3.500001; with no wake, or one already due, it
  // advances one frame to about 2.016668.
  _parts->clock.Set((wake && *wake > now ? *wake : now + FRAME) + JUMP_NUDGE);
  engine.Tick();
  ++_frames;
}

bool HeadlessDuelBattle::resultDecided() const { return _parts->judge->battleFinished(); }
bool HeadlessDuelBattle::victory() const { return _parts->judge->victory(); }

// Needs both the result and the end of the local player's turn, so a caller looping on it keeps
// stepping through what is left of that turn.
bool HeadlessDuelBattle::finished() const {
  // The other side's turn is the peer's to end; it may stay on here after the result.
  return resultDecided() && !_parts->battle.player->turnActive();
}

// The host's side goes first on both devices: the host passes its own player, the client its
// enemy. Ordering by local player instead would give the two devices different hashes for the same
// battle. Without a layer the local player counts as the client.
std::uint64_t HeadlessDuelBattle::stateHash() const {
  const bool host = _layer != nullptr && _layer->isServer();
  const CardController& hostSide = host ? *_parts->battle.player : *_parts->battle.enemy;
  const CardController& clientSide = host ? *_parts->battle.enemy : *_parts->battle.player;
  return BattleStateCapture::Of(hostSide, clientSide, _parts->battle.sequencer).Hash();
}

// The engine's game time, not the test clock's reading.
double HeadlessDuelBattle::time() const { return _parts->engine.time().time(); }

// May be null, as the computer's hold above allows for.
BattlefieldRpcHandler* HeadlessDuelBattle::handler() const { return _parts->spawner->handler(); }
BattlefieldRpcHandlerSpawner& HeadlessDuelBattle::spawner() const { return *_parts->spawner; }
BattleResultManager& HeadlessDuelBattle::judge() const { return *_parts->judge; }
CardController& HeadlessDuelBattle::player() const { return *_parts->battle.player; }
CardController& HeadlessDuelBattle::enemy() const { return *_parts->battle.enemy; }

}  // namespace vestrel
