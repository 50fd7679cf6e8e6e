#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/cards/CardData.h"
#include "game/cards/CombatNetworkData.h"
#include "game/multiplayer/DuelCoinToss.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

namespace vestrel::platform {
class IDeviceServices;
}  // namespace vestrel::platform

namespace vestrel {

class DeckSelector;
class FadePanel;
class IDuelLobby;
class ILobbyDisplay;
class InputBlocker;
class ItemBox;
class ItemDisplay;
class LevelManager;
class MatchmakingDisplay;
class NetworkLayer;
class NewSeasonDisplay;
class ProgressBar;
class RankDisplay;
class SeasonEndsInText;
class TextHeaders;
class TextLocalizerUI;

// The realtime-duel tab of the home screen. Its menu: the ranked and casual pages with their deck
// pickers, the four ways into a duel behind the version gate (each awaited inside
// TryCatchMatchmakingAction), the join code, the bot fight offered by the ranked queue, and the
// ranked page with the season's countdown. Its handshake: the two players' records, the ready
// marks, the countdown into the battle (both devices write the same battle set-up, the host loads
// the battle scene on both once the client has written its own) and the reset after a lost link
// or a leave. One per home scene (instance).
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
    // The deck picker's choice (the ranked picker's in a ranked match), when the menu has no pickers.
    std::function<int(bool ranked)> selectedDeckNr;
    // This device's secret coin for who starts; the system's secure generator when none is given.
    std::function<std::optional<DuelCoinToss::Coin>()> drawCoin;

    // The menu's ways into a duel, each awaited inside TryCatchMatchmakingAction; one that is
    // unset keeps its button off.
    std::function<engine::Routine()> quickMatch;
    std::function<engine::Routine()> createPrivateLobby;
    std::function<engine::Routine(std::string joinCode)> joinPrivateLobby;
    std::function<engine::Routine()> rankedMatch;
    // The minimum-version check; it opens DatabaseVersionValidator's gate or leaves it closed, and
    // fails (throws) when it could not ask.
    std::function<engine::Routine()> validateMinVersion;
    // The connected lobby's code, empty outside a lobby; the copy button puts it on the clipboard.
    std::function<std::string()> lobbyCode;
    platform::IDeviceServices* device = nullptr;
    // The lobby manager's events: a lobby connected, a join by code refused.
    engine::Event<>* connectedToLobby = nullptr;
    engine::Event<>* joinLobbyFailed = nullptr;
    // What holds those two events (the manager), when they may go before this screen does.
    engine::Ref<engine::Object> lobbyEventsOwner;
    // The join error mark's Show, and whether the lobby screen's object is active.
    std::function<void()> showJoinLobbyError;
    std::function<bool()> lobbyDisplayActive;
    LevelManager* levelManager = nullptr;
    ItemDisplay* itemDisplay = nullptr;
    MatchmakingDisplay* matchmakingDisplay = nullptr;
    NewSeasonDisplay* newSeasonDisplay = nullptr;
  };

  // The menu's controls, as the tab's builder made them (any may be missing).
  struct MenuParts {
    TextHeaders* textHeaders = nullptr;
    std::vector<engine::GameObject*> tabs;  // one page per header, in header order
    engine::Button* playRankedMatchButton = nullptr;
    engine::Button* playQuickMatchButton = nullptr;
    engine::Button* createPrivateLobbyButton = nullptr;
    engine::Button* joinPrivateLobbyButton = nullptr;
    engine::InputField* joinInput = nullptr;
    DeckSelector* deckSelectorCasualMatch = nullptr;
    DeckSelector* deckSelectorRankedMatch = nullptr;
    engine::GameObject* onlineUI = nullptr;
    engine::GameObject* offlineUI = nullptr;
  };

  // The ranked page.
  struct RankedParts {
    ProgressBar* progress = nullptr;  // the wins-of-needed text and the bar's front
    RankDisplay* rankDisplay = nullptr;
    RankDisplay* currentRankDisplay = nullptr;
    RankDisplay* nextRankDisplay = nullptr;
    RankDisplay* maxRankDisplay = nullptr;
    engine::GameObject* currentNextRankUI = nullptr;
    engine::GameObject* maxRankUI = nullptr;
    TextLocalizerUI* seasonText = nullptr;
    SeasonEndsInText* seasonEndsInText = nullptr;
    TextLocalizerUI* winsNeededToRankUpText = nullptr;
    TextLocalizerUI* winsNeededForFinalRewardText = nullptr;
    engine::GameObject* finalRewardObtainedText = nullptr;
    engine::GameObject* rankUpRewardText = nullptr;
    engine::GameObject* finalRewardText = nullptr;
    ItemBox* rankUpRewardItemBox = nullptr;
  };

  static constexpr int JOIN_CODE_LENGTH = 6;

  ~RealtimeDuelDisplay() override;
  static RealtimeDuelDisplay* instance() { return s_instance.get(); }
  static void ResetStatics() { s_instance = nullptr; }

  void Setup(const Services& services);
  const Services& services() const { return _services; }
  void SetMenuParts(const MenuParts& parts);
  void SetRankedParts(const RankedParts& parts);

  // The menu's buttons.
  void PlayRankedMatch();
  void PlayQuickMatch();
  void CreatePrivateLobby();
  void JoinPrivateLobby();
  void CopyToClipBoard();
  void UpdateJoinButtonInteractable();
  void SetCasualMatchButtonsInteractable();
  void SetRankedMatchButtonsInteractable();
  void UpdateTab(int tabNr);
  void SetOnlineOfflineUI();
  void ShowItemDisplay(ItemBox* itemBox);
  // The queue's fight-bot choice: a ranked battle against a maze super-boss played by the computer.
  void StartBotFight();
  // Raises the input block, awaits the task, logs its failure without passing it on, lowers the block.
  engine::Routine TryCatchMatchmakingAction(engine::Routine task);
  // Started on each connected lobby: input stays blocked until the lobby screen is up.
  engine::Routine BlockInputUntilLobbyDisplayActive();
  // The ranked page.
  void SetAllTabsUI();
  void SetTimeSensitiveUI();
  // The battle actions of a ranked duel or bot fight.
  static void OnRankedDuelVictory();
  static void OnRankedDuelDefeat();
  // The join input's text in upper case.
  std::string JoinCode() const;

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

  // How long a connected lobby may take to bring its screen up before the block is lowered anyway.
  static constexpr float LOBBY_DISPLAY_WAIT = 10.0f;

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  engine::Routine IE_PlayRankedMatch();
  engine::Routine IE_PlayQuickMatch();
  engine::Routine IE_CreatePrivateLobby();
  engine::Routine IE_JoinPrivateLobby(std::string joinCode);
  // The version gate before a flow goes online; answers whether the flow may go on.
  engine::Routine IE_ValidateVersion();
  void StartMenuFlow(engine::Routine flow);
  void Subscribe();
  void Unsubscribe();
  void SetAllButtonsInteractable();
  void StopHandshakeRoutines();
  engine::Routine IE_SetThisPlayerReady();
  engine::Routine IE_StartBattle();
  bool isServer() const;
  // The countdown's own block and fade end (a reset before the scene loaded).
  void ReleaseCountdown();
  void PeerSilent(const char* what);
  void RevealCoinWhenDue();

  inline static engine::Ref<RealtimeDuelDisplay> s_instance;

  Services _services;
  MenuParts _menu;
  RankedParts _ranked;
  std::vector<engine::RoutineHandle> _handshakeRoutines;
  engine::Event<>* _subscribedConnected = nullptr;
  engine::Event<>* _subscribedJoinFailed = nullptr;
  engine::Ref<engine::Object> _subscribedOwner;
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
