/*
 * Wires the home scene for a realtime duel in one pass: takes or creates the duel screen, builds
 * the lobby screen around closures that reach it, hands the combined services to Setup, then
 * registers the player template with the network layer. The closures can run long after Build has
 * returned, so they reach the screen, the manager and the lobby display through engine::Ref and
 * cope with a null result.
 */
#include "game/multiplayer/DuelHomeParts.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/multiplayer/CombatDataContainer.h"
#include "game/multiplayer/LobbyDisplay.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/multiplayer/LobbyScreen.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "platform/device/DeviceServices.h"

namespace vestrel {

RealtimeDuelDisplay* DuelHomeParts::Build(engine::Scene& scene, const Services& services) {
  // The layer is dereferenced for the template further down, so its absence ends the build before
  // an object is created.
  if (services.layer == nullptr) return nullptr;
  // The screen reads and drives this scene's duel tab and the given manager.
  RealtimeDuelDisplay* duel = services.display != nullptr
                                  ? services.display
                                  : scene.CreateGameObject("Realtime Duel")->AddComponent<RealtimeDuelDisplay>();
  const engine::Ref<RealtimeDuelDisplay> duelRef(duel);
  const engine::Ref<LobbyManager> managerRef(services.lobbyManager);
  LobbyScreen::Actions actions;
  actions.ready = [duelRef] {
    if (RealtimeDuelDisplay* d = duelRef.get()) d->SetReady();
  };
  actions.leave = [duelRef] {
    if (RealtimeDuelDisplay* d = duelRef.get()) d->LeaveLobby();
  };
  // Captured as a plain pointer, unlike the manager, so the device services must outlive the copy
  // action.
  platform::IDeviceServices* device = services.device;
  actions.copyCode = [device, managerRef] {
    const LobbyManager* manager = managerRef.get();
    const std::string code = manager != nullptr ? manager->lobbyJoinCode() : std::string();
    // A null device short-circuits into the same warning as a clipboard that refuses the text.
    if (device == nullptr || !device->SetClipboardText(code)) spdlog::warn("lobby code not copied: no clipboard");
  };
  LobbyDisplay::Sources sources;
  sources.isRankedMatch = [duelRef] { return duelRef && duelRef->isRankedMatch(); };
  sources.thisPlayerReady = [duelRef] { return duelRef && duelRef->thisPlayerReady(); };
  sources.otherPlayerReady = [duelRef] { return duelRef && duelRef->otherPlayerReady(); };
  sources.isPrivate = [managerRef] { return managerRef && managerRef->isPrivate(); };
  sources.lobbyJoinCode = [managerRef] { return managerRef ? managerRef->lobbyJoinCode() : std::string(); };
  // The display leaves by the same action as the screen; it is set before sources is moved away.
  sources.leaveLobby = actions.leave;
  LobbyDisplay* lobbyDisplay = LobbyScreen::Build(scene, actions, std::move(sources));

  // The tab's menu flows, gate and events stay; the link and the lobby screen are added.
  RealtimeDuelDisplay::Services duelServices = duel->services();
  // These fields replace the tab's own even when the caller passed null, unlike the deck choice
  // below.
  duelServices.layer = services.layer;
  duelServices.lobby = services.lobby;
  duelServices.lobbyDisplay = lobbyDisplay;
  duelServices.inputBlocker = services.inputBlocker;
  duelServices.fadePanel = services.fadePanel;
  const engine::Ref<LobbyDisplay> lobbyRef(lobbyDisplay);
  duelServices.lobbyDisplayActive = [lobbyRef] { return lobbyRef && lobbyRef->gameObject().activeInHierarchy(); };
  // The caller's picker wins, then the tab's own, and deck 1 stands in when neither is set.
  if (services.selectedDeckNr) {
    duelServices.selectedDeckNr = services.selectedDeckNr;
  } else if (!duelServices.selectedDeckNr) {
    duelServices.selectedDeckNr = [](bool) { return 1; };
  }
  duel->Setup(duelServices);

  // The record is built when this callback runs, not now, so it carries the deck selected at that
  // moment, or deck 1 if the screen is gone.
  CombatDataContainer::RegisterTemplate(*services.layer, *duel, [duelRef] {
    const RealtimeDuelDisplay* live = duelRef.get();
    return CombatDataContainer::GetCombatNetworkData(live != nullptr ? live->GetSelectedDeckNr() : 1);
  });
  // A screen that hears the manager's connections itself redraws the lobby; else the lobby listens.
  if (services.lobbyManager != nullptr && duelServices.connectedToLobby == nullptr) {
    lobbyDisplay->Connect(*services.lobbyManager);
  }
  return duel;
}

}  // namespace vestrel
