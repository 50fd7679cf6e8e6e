#include "game/multiplayer/RealtimeDuelDisplay.h"

#include <memory>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/time/Time.h"
#include "game/app/LevelManager.h"
#include "game/cards/CardData.h"
#include "game/combat/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/multiplayer/IDuelLobby.h"
#include "game/multiplayer/ILobbyDisplay.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/RankedDuelResult.h"
#include "game/saving/AutoSaver.h"
#include "game/ui/general/CanvasSelector.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

BackgroundType BackgroundOf(const CombatNetworkData& record) {
  return static_cast<BackgroundType>(record.backgroundType());
}

}  // namespace

RealtimeDuelDisplay::~RealtimeDuelDisplay() {
  if (_services.lobby) _services.lobby->OnDisconnect.Remove(this);
}

void RealtimeDuelDisplay::Awake() { s_instance = this; }

void RealtimeDuelDisplay::Setup(const Services& services) {
  if (_services.lobby) _services.lobby->OnDisconnect.Remove(this);
  _services = services;
  if (_services.lobby) _services.lobby->OnDisconnect.Add(this, [this] { ResetAllOnDisonnect(); });
}

bool RealtimeDuelDisplay::isServer() const { return _services.layer != nullptr && _services.layer->isServer(); }

int RealtimeDuelDisplay::GetSelectedDeckNr() const {
  return _services.selectedDeckNr ? _services.selectedDeckNr(_isRankedMatch) : 0;
}

bool RealtimeDuelDisplay::HostStartsTurn(const CombatNetworkData& hostRecord, const CombatNetworkData& clientRecord) {
  return hostRecord.hostStartsTurn() != clientRecord.hostStartsTurn();
}

void RealtimeDuelDisplay::SetPlayerCombatNetworkData(const CombatNetworkData& record, std::function<void()> readyAction) {
  if (_battleStarting) return;
  _playerCombatData = record;
  if (!record.isValid()) {
    _thisPlayerReady = _otherPlayerReady = _clientCombatSettingsSet = false;
    if (_services.lobbyDisplay) _services.lobbyDisplay->UpdateUI();
  }
  if (ILobbyDisplay* lobby = _services.lobbyDisplay) {
    lobby->SetLocalPlayerDisplay(record);
    if (isServer()) lobby->SetBackgroundType(BackgroundOf(record));
  }
  ReadyButtonClicked = std::move(readyAction);
}

void RealtimeDuelDisplay::SetEnemyCombatNetworkData(const CombatNetworkData& record) {
  if (_battleStarting) return;
  _enemyCombatData = record;
  if (!record.isValid()) {
    _thisPlayerReady = _otherPlayerReady = _clientCombatSettingsSet = false;
    if (_services.lobbyDisplay) _services.lobbyDisplay->UpdateUI();
    if (_isRankedMatch) LeaveLobby();
  } else if (_isRankedMatch) {
    StartRoutine(IE_SetThisPlayerReady());
  }
  if (ILobbyDisplay* lobby = _services.lobbyDisplay) {
    lobby->SetEnemyPlayerDisplay(record);
    if (!isServer()) lobby->SetBackgroundType(BackgroundOf(record));
  }
}

engine::Routine RealtimeDuelDisplay::IE_SetThisPlayerReady() {
  co_await engine::WaitForSeconds(THIS_PLAYER_READY_DELAY);
  if (!_thisPlayerReady) SetReady();
}

void RealtimeDuelDisplay::SetReady() {
  _thisPlayerReady = true;
  engine::Callback<> send = ReadyButtonClicked;
  ReadyButtonClicked = nullptr;
  send.Invoke();
  if (_services.lobbyDisplay) _services.lobbyDisplay->UpdateUI();
  StartBattleIfBothPlayersAreReady();
}

void RealtimeDuelDisplay::SetOtherPlayerReady() {
  _otherPlayerReady = true;
  if (_services.lobbyDisplay) _services.lobbyDisplay->UpdateUI();
  StartBattleIfBothPlayersAreReady();
}

void RealtimeDuelDisplay::StartBattleIfBothPlayersAreReady() {
  if (_thisPlayerReady && _otherPlayerReady && !_battleStarting) StartBattleCountdown();
}

void RealtimeDuelDisplay::StartBattleCountdown() {
  const CombatNetworkData& player = _playerCombatData;
  const CombatNetworkData& other = _enemyCombatData;
  const bool host = isServer();
  const CombatNetworkData& hostRecord = host ? player : other;
  const CombatNetworkData& clientRecord = host ? other : player;
  const bool hostStarts = HostStartsTurn(hostRecord, clientRecord);

  const HeroSO* playerHero = SOLibrary::GetHeroSO(player.heroName());
  CombatSettings::Opponent opponent;
  opponent.hero = SOLibrary::GetHeroSO(other.heroName());
  opponent.heroLevel = other.heroLevel();
  opponent.cards = std::make_shared<std::vector<CardData>>(other.GetCardData());
  LevelManager::ResetPreviousSceneName();
  CombatSettings::Set(GameMode::RealtimeDuel, playerHero, player.heroLevel(),
                      std::make_shared<std::vector<CardData>>(player.GetCardData()), opponent, BackgroundOf(hostRecord),
                      player.cardBacksideIndex(), other.cardBacksideIndex());
  CombatSettings::SetPlayerNames(player.displayName(), other.displayName());
  CombatSettings::SetPlayerStartsTurn(host ? hostStarts : !hostStarts);
  if (!host) ClientCombatSettingsSet.Invoke();
  if (_isRankedMatch) {
    // One win is taken at the start and saved at once; a victory gives it back.
    RankedDuelResult::OnRankedDuelStart();
    LevelManager::SetOnVictoryOnDefeat([] { RankedDuelResult::OnRankedDuelVictory(RandomSource::Shared()); },
                                       [] { RankedDuelResult::OnRankedDuelDefeat(); });
    if (AutoSaver* saver = AutoSaver::instance()) saver->RequestLocalSave();
  } else {
    LevelManager::SetOnVictoryOnDefeat(nullptr, nullptr);
  }
  CanvasSelector::SetRealtimeDuelTabWasActive();
  StartRoutine(IE_StartBattle());
}

engine::Routine RealtimeDuelDisplay::IE_StartBattle() {
  if (_services.inputBlocker) {
    _services.inputBlocker->BlockInput();
    _countdownBlock = true;
  }
  _battleStarting = true;
  co_await engine::WaitForSeconds(COUNTDOWN_DELAY);
  if (_services.fadePanel) {
    _services.fadePanel->Darken(FADE_TIME);
    _countdownFade = true;
  }
  const double waitFrom = time().time();
  if (!isServer()) {
    // The host loads the scene on both devices, which ends this screen; a host that never does
    // must not leave the player behind a dark, blocked screen.
    co_await engine::WaitForSeconds(PEER_TIMEOUT);
    _peerSilent = "the host has not started the battle";
    co_return;
  }
  co_await engine::WaitUntil([this, waitFrom] { return _clientCombatSettingsSet || time().time() - waitFrom > PEER_TIMEOUT; });
  if (!_clientCombatSettingsSet) {
    _peerSilent = "the other player's device has not written its battle set-up";
    co_return;
  }
  co_await engine::WaitForSeconds(LOAD_DELAY);
  LoadNetworkLevel();
}

void RealtimeDuelDisplay::LoadNetworkLevel() {
  if (_services.layer == nullptr || !_services.layer->LoadScene(LevelManager::BATTLEFIELD)) {
    spdlog::error("RealtimeDuelDisplay: the battle scene could not be loaded for both devices");
  }
}

void RealtimeDuelDisplay::SetClientCombatSettingsSet() {
  _clientCombatSettingsSet = true;
  BattleStarting.Invoke();
}

void RealtimeDuelDisplay::Update() {
  // Handled here, not inside the countdown routine that found it: the reset stops that routine.
  if (_peerSilent == nullptr) return;
  const char* what = std::exchange(_peerSilent, nullptr);
  PeerSilent(what);
}

void RealtimeDuelDisplay::PeerSilent(const char* what) {
  spdlog::error("RealtimeDuelDisplay: {} within {} s; the lobby is left", what, static_cast<int>(PEER_TIMEOUT));
  ResetAllOnDisonnect();
  LeaveLobby();
}

void RealtimeDuelDisplay::ReleaseCountdown() {
  if (_countdownBlock && _services.inputBlocker) _services.inputBlocker->DeblockInput();
  _countdownBlock = false;
  if (_countdownFade && _services.fadePanel) _services.fadePanel->Brighten(FADE_TIME);
  _countdownFade = false;
}

void RealtimeDuelDisplay::ResetAllOnDisonnect() {
  _battleStarting = _thisPlayerReady = _otherPlayerReady = _clientCombatSettingsSet = false;
  if (_services.lobbyDisplay) _services.lobbyDisplay->Hide();
  StopAllRoutines();
  ReleaseCountdown();
  _playerCombatData = CombatNetworkData{};
  _enemyCombatData = CombatNetworkData{};
}

void RealtimeDuelDisplay::LeaveLobby() {
  if (_leavingBusy) return;
  _leavingBusy = true;
  if (_services.inputBlocker) _services.inputBlocker->BlockInput();
  const engine::Ref<RealtimeDuelDisplay> self(this);
  const auto finished = [self](const std::string& failure) {
    RealtimeDuelDisplay* display = self.get();
    if (!failure.empty()) spdlog::error("RealtimeDuelDisplay: leaving the lobby failed: {}", failure);
    if (display == nullptr) return;
    if (display->_services.inputBlocker) display->_services.inputBlocker->DeblockInput();
    display->_leavingBusy = false;
    // Left from the lobby screen: no late peer may reach this device over the old link.
    if (display->_services.lobby != nullptr) display->_services.lobby->EndLink();
    display->ResetAllOnDisonnect();
  };
  if (_services.lobby == nullptr) {
    finished("no lobby");
    return;
  }
  _services.lobby->LeaveLobby(finished);
}

}  // namespace vestrel
