/*
 * Draws the lobby screen from two inputs: player records pushed in through SetPanel, and the
 * Sources functions, which UpdateUI reads again on every call. The panels' own shown state then
 * decides the searching text and the ready button. Enabling the screen in a ranked duel starts a
 * countdown that leaves the lobby unless both panels are shown when it ends. Disabling it hides
 * the panels, blackens the background and redraws.
 */
#include "game/multiplayer/LobbyDisplay.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/CombatNetworkData.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/multiplayer/DuelPlayerDisplay.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

LobbyDisplay::Sources LobbyDisplay::Sources::FromInstances() {
  Sources s;
  // Each function looks its instance up when called, not when the sources are built, so the screen
  // can be set up before the duel tab or the manager exists and keeps no pointer to either.
  s.isRankedMatch = [] {
    return RealtimeDuelDisplay::instance() != nullptr && RealtimeDuelDisplay::instance()->isRankedMatch();
  };
  s.thisPlayerReady = [] {
    return RealtimeDuelDisplay::instance() != nullptr && RealtimeDuelDisplay::instance()->thisPlayerReady();
  };
  s.otherPlayerReady = [] {
    return RealtimeDuelDisplay::instance() != nullptr && RealtimeDuelDisplay::instance()->otherPlayerReady();
  };
  s.isPrivate = [] { return LobbyManager::instance() != nullptr && LobbyManager::instance()->isPrivate(); };
  s.lobbyJoinCode = [] {
    return LobbyManager::instance() != nullptr ? LobbyManager::instance()->lobbyJoinCode() : std::string();
  };
  s.leaveLobby = [] {
    if (RealtimeDuelDisplay* duel = RealtimeDuelDisplay::instance()) duel->LeaveLobby();
  };
  return s;
}

void LobbyDisplay::Setup(engine::GameObject* canvas, const References& references, Sources sources) {
  CanvasDisplay::Setup(canvas, nullptr);
  _localPlayerDisplay = references.localPlayerDisplay;
  _otherPlayerDisplay = references.otherPlayerDisplay;
  _battlefieldBackground = references.battlefieldBackground;
  _readyButton = references.readyButton;
  _searchingForOpponentText = references.searchingForOpponentText;
  _joinCode = references.joinCode;
  _joinCodeUI = references.joinCodeUI;
  _rankedMatchText = references.rankedMatchText;
  _exitButton = references.exitButton;
  _sources = std::move(sources);
}

void LobbyDisplay::Connect(LobbyManager& manager) {
  // Without this a second Connect would leave the screen subscribed to a manager it no longer
  // tracks, and OnDestroy could not undo it.
  if (LobbyManager* old = _manager.get()) old->ConnectedToLobby.Remove(this);
  _manager = &manager;
  manager.ConnectedToLobby.Add(this, [this] { UpdateUI(); });
}

void LobbyDisplay::OnDestroy() {
  if (LobbyManager* manager = _manager.get()) manager->ConnectedToLobby.Remove(this);
}

void LobbyDisplay::SetLocalPlayerDisplay(const CombatNetworkData& record) { SetPanel(_localPlayerDisplay.get(), record); }

void LobbyDisplay::SetEnemyPlayerDisplay(const CombatNetworkData& record) { SetPanel(_otherPlayerDisplay.get(), record); }

void LobbyDisplay::SetPanel(DuelPlayerDisplay* panel, const CombatNetworkData& record) {
  if (panel != nullptr) {
    if (!record.isValid()) {
      panel->Hide();
    } else {
      panel->SetUI(record);
      Show();
    }
  }
  // Runs after the panel has changed, because UpdateUI takes shown() from the panels.
  UpdateUI();
}

void LobbyDisplay::SetBackgroundType(BackgroundType backgroundType) {
  if (BattlefieldBackground* background = _battlefieldBackground.get()) {
    background->SetBackground(backgroundType);
    background->FadeIn();
  }
}

void LobbyDisplay::UpdateUI() {
  const bool ranked = Read(_sources.isRankedMatch);
  const bool thisReady = Read(_sources.thisPlayerReady);
  DuelPlayerDisplay* local = _localPlayerDisplay.get();
  DuelPlayerDisplay* other = _otherPlayerDisplay.get();
  if (local != nullptr) local->SetReadyText(thisReady);
  if (other != nullptr) other->SetReadyText(Read(_sources.otherPlayerReady));
  const bool localShown = local != nullptr && local->shown();
  const bool otherShown = other != nullptr && other->shown();
  if (engine::GameObject* searching = _searchingForOpponentText.get()) searching->SetActive(!otherShown);
  if (TextButton* ready = _readyButton.get()) {
    // With the local panel shown and the other hidden, the searching text is on and the button is
    // dead. It comes alive when both are shown and dies again once this player is ready.
    ready->SetInteractable(localShown && otherShown && !thisReady);
    ready->gameObject().SetActive(!ranked);
  }
  if (engine::GameObject* label = _rankedMatchText.get()) label->SetActive(ranked);
  if (engine::GameObject* codeGroup = _joinCodeUI.get()) codeGroup->SetActive(!ranked && Read(_sources.isPrivate));
  if (engine::Text* code = _joinCode.get())
    code->SetText(_sources.lobbyJoinCode ? _sources.lobbyJoinCode() : std::string());
  if (engine::GameObject* exit = _exitButton.get()) exit->SetActive(!ranked);
}

void LobbyDisplay::OnAfterEnable() {
  // Ranked is read only at this moment: a duel that becomes ranked while the screen is already
  // open starts no countdown.
  if (!Read(_sources.isRankedMatch)) return;
  // Each showing in a ranked duel counts the time-out afresh.
  StopAllRoutines();
  _timeout = StartRoutine(IE_LeaveIfRankedMatchTimesOut());
}

engine::Routine LobbyDisplay::IE_LeaveIfRankedMatchTimesOut() {
  co_await engine::WaitForSeconds(RANKED_TIMEOUT);
  const DuelPlayerDisplay* local = _localPlayerDisplay.get();
  const DuelPlayerDisplay* other = _otherPlayerDisplay.get();
  // The panels are looked at once, at the end. An opponent who came after 10 s and left after 20 s
  // counts as missing, while one who came after 29 s is enough to stay.
  if (local != nullptr && local->shown() && other != nullptr && other->shown()) co_return;
  spdlog::info("ranked lobby: no opponent after {} s, leaving", RANKED_TIMEOUT);
  if (_sources.leaveLobby) _sources.leaveLobby();
}

void LobbyDisplay::OnAfterDisable() {
  if (DuelPlayerDisplay* local = _localPlayerDisplay.get()) local->Hide();
  if (DuelPlayerDisplay* other = _otherPlayerDisplay.get()) other->Hide();
  if (BattlefieldBackground* background = _battlefieldBackground.get()) background->SetToBlack();
  // Comes last so that it sees both panels hidden: the searching text goes back on and the ready
  // button stops reacting.
  UpdateUI();
}

}  // namespace vestrel
