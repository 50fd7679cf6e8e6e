#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "game/cards/CardData.h"
#include "game/cards/CombatNetworkData.h"
#include "game/multiplayer/DuelCoinToss.h"

namespace vestrel {

class FadePanel;
class IDuelLobby;
class ILobbyDisplay;
class InputBlocker;
class NetworkLayer;

// The duel screen's set-up handshake: the two players' records, the ready marks, the countdown
// into the battle (both devices write the same battle set-up, the host loads the battle scene on
// both once the client has written its own) and the reset after a lost link or a leave. One per
// home scene (instance).
class RealtimeDuelDisplay : public engine::Component {
public:
  static constexpr float THIS_PLAYER_READY_DELAY = 1.5f;
  static constexpr float COUNTDOWN_DELAY = 1.0f;
  static constexpr float FADE_TIME = 0.25f;
  static constexpr float LOAD_DELAY = 0.5f;
  // Game seconds the countdown waits for the other device (its set-up, or the scene load) before
  // it gives up, resets and leaves the lobby.
  static constexpr float PEER_TIMEOUT = 15.0f;

  struct Services {
    NetworkLayer* layer = nullptr;
    IDuelLobby* lobby = nullptr;
    ILobbyDisplay* lobbyDisplay = nullptr;
    InputBlocker* inputBlocker = nullptr;
    FadePanel* fadePanel = nullptr;
    // The deck picker's choice (the ranked picker's in a ranked match).
    std::function<int(bool ranked)> selectedDeckNr;
    // This device's secret coin for who starts; the system's secure generator when none is given.
    std::function<std::optional<DuelCoinToss::Coin>()> drawCoin;
  };

  ~RealtimeDuelDisplay() override;
  static RealtimeDuelDisplay* instance() { return s_instance.get(); }
  static void ResetStatics() { s_instance = nullptr; }

  void Setup(const Services& services);

  void SetPlayerCombatNetworkData(const CombatNetworkData& record, std::function<void()> readyAction);
  void SetEnemyCombatNetworkData(const CombatNetworkData& record);
  // The lobby screen's ready control.
  void SetReady();
  void SetOtherPlayerReady();
  void StartBattleIfBothPlayersAreReady();
  void StartBattleCountdown();
  void LoadNetworkLevel();
  void SetClientCombatSettingsSet();
  void ResetAllOnDisonnect();
  void LeaveLobby();
  int GetSelectedDeckNr() const;
  void SetIsRankedMatch(bool ranked) { _isRankedMatch = ranked; }
  // Who starts: this device draws its secret coin and sends its commitment to it; the coin itself
  // goes (sendCoin) once the other device's commitment is here too. False when no coin could be drawn.
  using SendBytes = std::function<void(std::span<const std::uint8_t>)>;
  bool CommitToCoin(const SendBytes& sendCommitment, SendBytes sendCoin);
  // A new link to the other device: the toss starts again.
  void NewCoinToss();
  // The other device's commitment and coin; the refusal (empty when taken) ends the link.
  std::string SetOtherPlayerCoinCommitment(std::span<const std::uint8_t> commitment);
  std::string SetOtherPlayerCoin(std::span<const std::uint8_t> coin);
  // Both coins are known: whether the host's side starts.
  std::optional<bool> hostStartsTurn() const { return _coinToss.hostStarts(); }

  bool thisPlayerReady() const { return _thisPlayerReady; }
  bool otherPlayerReady() const { return _otherPlayerReady; }
  bool isRankedMatch() const { return _isRankedMatch; }
  bool battleStarting() const { return _battleStarting; }
  bool clientCombatSettingsSet() const { return _clientCombatSettingsSet; }
  bool leavingBusy() const { return _leavingBusy; }
  const CombatNetworkData& playerCombatData() const { return _playerCombatData; }
  const CombatNetworkData& enemyCombatData() const { return _enemyCombatData; }

  // Raised on the host when the client has written its battle set-up.
  engine::Event<> BattleStarting;
  // One listener, cleared once used: sends the local ready signal.
  engine::Callback<> ReadyButtonClicked;
  // Client only: sends the signal that the client has written its battle set-up.
  engine::Callback<> ClientCombatSettingsSet;

protected:
  void Awake() override;
  void Update() override;

private:
  engine::Routine IE_SetThisPlayerReady();
  engine::Routine IE_StartBattle();
  bool isServer() const;
  // The countdown's own block and fade end (a reset before the scene loaded).
  void ReleaseCountdown();
  void PeerSilent(const char* what);
  void RevealCoinWhenDue();

  inline static engine::Ref<RealtimeDuelDisplay> s_instance;

  Services _services;
  CombatNetworkData _playerCombatData;
  CombatNetworkData _enemyCombatData;
  bool _battleStarting = false;
  bool _thisPlayerReady = false;
  bool _otherPlayerReady = false;
  bool _clientCombatSettingsSet = false;
  bool _isRankedMatch = false;
  bool _leavingBusy = false;
  bool _countdownBlock = false;
  bool _countdownFade = false;
  const char* _peerSilent = nullptr;
  DuelCoinToss _coinToss;
  SendBytes _revealCoin;
};

}  // namespace vestrel
