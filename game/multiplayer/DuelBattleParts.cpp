/*
 * Builds the battle scene's objects for a realtime duel: the spawner first, then the clock and
 * syncing mark that DuelClockView draws from it, and last, if targets are given, a computer
 * player. The spawner links them: the view reads it, and the computer asks it whether to wait.
 */
#include "game/multiplayer/DuelBattleParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/AiController.h"
#include "game/combat/CombatSettings.h"
#include "game/combat/GameMode.h"
#include "game/multiplayer/BattlefieldRpcHandlerSpawner.h"
#include "game/multiplayer/DuelClockView.h"
#include "game/multiplayer/DuelTimer.h"
#include "game/multiplayer/SyncingIcon.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using namespace ui_parts;

namespace {
constexpr const char* RING_PICTURE = "Pictures/Effects/Ring";
}

BattlefieldRpcHandlerSpawner* DuelBattleParts::Build(engine::Scene& scene, GameObject* hud, NetworkLayer* layer,
                                                     IDuelLobby* lobby, const BattlefieldRpcHandler::Battle& battle,
                                                     TargetSelector* computerTargets) {
  // Checked before anything is created, so other game modes get null and an unchanged scene.
  if (CombatSettings::gameMode() != GameMode::RealtimeDuel || layer == nullptr) return nullptr;
  auto* spawner =
      scene.CreateGameObject("Battlefield Rpc Handler Spawner")->AddComponent<BattlefieldRpcHandlerSpawner>();
  // Passing targets also tells the spawner that a computer plays this side, which changes when its
  // turn clock counts.
  spawner->Setup(layer, lobby, battle, computerTargets != nullptr);

  // At the right edge above the end-of-turn button, clear of the creature rows.
  GameObject* clock = Place(hud, "Duel Timer", {1.0f, 0.5f}, {-75.0f, 150.0f}, {130.0f, 130.0f});
  Fill(Stretched(clock, "Back"), Color{0.0f, 0.0f, 0.0f, 0.55f})->SetTexturePath(RING_PICTURE);
  engine::Image* ring = Fill(Stretched(clock, "Ring"), HexColor("#2ECC71"));
  ring->SetTexturePath(RING_PICTURE);
  // The radial fill lets the ring be drawn as a part of a circle, over the full dark ring behind
  // it.
  ring->SetType(engine::Image::Type::Filled);
  ring->SetFillMethod(engine::Image::FillMethod::Radial360);
  engine::Text* seconds = Label(Stretched(clock, "Seconds"), 46.0f, Color::White());
  seconds->SetBold(true);

  GameObject* syncing = Place(hud, "Syncing Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
  engine::Image* spinner = Fill(syncing, HexColor("#F9E79F"));
  spinner->SetTexturePath(RING_PICTURE);
  spinner->SetType(engine::Image::Type::Filled);
  spinner->SetFillMethod(engine::Image::FillMethod::Radial360);
  // Three quarters of a full circle, an arc of 270 degrees, so the mark has a visible gap.
  spinner->SetFillAmount(0.75f);
  // Starts hidden; the view receives the object below along with the clock's parts.
  syncing->SetActive(false);

  hud->AddComponent<DuelClockView>()->Setup(spawner, {clock, ring, seconds, syncing});

  if (computerTargets != nullptr) {
    auto* ai = scene.CreateGameObject("Player Computer")->AddComponent<AiController>();
    ai->Setup(battle.player, computerTargets, battle.sequencer);
    engine::Ref<BattlefieldRpcHandlerSpawner> spawnerRef(spawner);
    // True holds the computer back: when the spawner is gone, when it has no handler yet, or while
    // the handler awaits the peer. The Ref matters because the controller keeps this function and
    // may ask after the spawner has been destroyed.
    ai->SetHold([spawnerRef] {
      const BattlefieldRpcHandlerSpawner* s = spawnerRef.get();
      const BattlefieldRpcHandler* handler = s != nullptr ? s->handler() : nullptr;
      return handler == nullptr || handler->awaitingPeer();
    });
  }
  return spawner;
}

}  // namespace vestrel
