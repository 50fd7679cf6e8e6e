/*
 * Runs the duel menu and the handshake that brings two devices from a lobby into one battle.
 * During the handshake the player records, coins and ready marks arrive through separate setters,
 * and each ready mark or accepted coin checks again whether the battle can start. The countdown
 * then ends either in the host loading the scene or in a reason stored for Update, which gives up
 * the lobby. Menu buttons start their own routines, which validate the version first and log
 * failures. ResetAllOnDisonnect brings the handshake back to its beginning.
 */
#include "game/multiplayer/RealtimeDuelDisplay.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/LevelManager.h"
#include "game/arena/DatabaseVersionValidator.h"
#include "game/cards/Utilities.h"
#include "game/content/DateTime.h"
#include "game/general/ArenaSettingsSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/multiplayer/MatchmakingDisplay.h"
#include "game/multiplayer/NewSeasonDisplay.h"
#include "game/multiplayer/RankDisplay.h"
#include "game/multiplayer/SeasonEndsInText.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/general/ProgressBar.h"
#include "game/ui/general/TextHeaders.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/TimeSystem.h"
#include "platform/device/DeviceServices.h"
#include "game/cards/CardData.h"
#include "game/battle/rules/CombatSettings.h"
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
#include "platform/online/SecureRandom.h"

namespace vestrel {

namespace {

BackgroundType BackgroundOf(const CombatNetworkData& record) {
  return static_cast<BackgroundType>(record.backgroundType());
}

}  // namespace

// The lobby's handlers capture this display by raw pointer, so they have to be removed before it
// goes.
RealtimeDuelDisplay::~RealtimeDuelDisplay() {
  if (_services.lobby) {
    _services.lobby->OnDisconnect.Remove(this);
    _services.lobby->OnOtherPlayerDisconnect.Remove(this);
  }
  Unsubscribe();
}

void RealtimeDuelDisplay::Awake() { s_instance = this; }

// May be called again with other services. The old lobby and events are let go first, while
// _services and the subscribed pointers still refer to them.
void RealtimeDuelDisplay::Setup(const Services& services) {
  if (_services.lobby) {
    _services.lobby->OnDisconnect.Remove(this);
    _services.lobby->OnOtherPlayerDisconnect.Remove(this);
  }
  Unsubscribe();
  _services = services;
  if (_services.lobby) {
    _services.lobby->OnDisconnect.Add(this, [this] { ResetAllOnDisonnect(); });
    // The host is left alone in a lobby nobody can reach any more: back to the menu.
    _services.lobby->OnOtherPlayerDisconnect.Add(this, [this] { ResetAllOnDisonnect(); });
  }
  Subscribe();
}

void RealtimeDuelDisplay::Subscribe() {
  // The events are kept as raw pointers, so their holder is remembered too. Unsubscribe uses it to
  // tell whether the pointers may still be followed.
  _subscribedOwner = _services.lobbyEventsOwner;
  if ((_subscribedConnected = _services.connectedToLobby) != nullptr) {
    _subscribedConnected->Add(this, [this] {
      StartRoutine(BlockInputUntilLobbyDisplayActive());
      if (_services.lobbyDisplay) _services.lobbyDisplay->UpdateUI();
    });
  }
  if ((_subscribedJoinFailed = _services.joinLobbyFailed) != nullptr) {
    _subscribedJoinFailed->Add(this, [this] {
      if (_services.showJoinLobbyError) _services.showJoinLobbyError();
    });
  }
}

void RealtimeDuelDisplay::Unsubscribe() {
  // Events whose holder is gone went with it.
  if (!_subscribedOwner.expired()) {
    if (_subscribedConnected != nullptr) _subscribedConnected->Remove(this);
    if (_subscribedJoinFailed != nullptr) _subscribedJoinFailed->Remove(this);
  }
  _subscribedConnected = _subscribedJoinFailed = nullptr;
  _subscribedOwner.Reset();
}

void RealtimeDuelDisplay::StopHandshakeRoutines() {
  // The list holds the delayed ready marks and the battle countdown. Menu flows are not in it and
  // keep running.
  for (const engine::RoutineHandle& handle : _handshakeRoutines) StopRoutine(handle);
  _handshakeRoutines.clear();
}

// Without a layer this device counts as a client.
bool RealtimeDuelDisplay::isServer() const { return _services.layer != nullptr && _services.layer->isServer(); }

int RealtimeDuelDisplay::GetSelectedDeckNr() const {
  // The deck comes from the picker of the current mode. Without that picker the services are
  // asked, and failing that it is deck 0.
  if (DeckSelector* picker = _isRankedMatch ? _menu.deckSelectorRankedMatch : _menu.deckSelectorCasualMatch) {
    return picker->deckNrSelected();
  }
  return _services.selectedDeckNr ? _services.selectedDeckNr(_isRankedMatch) : 0;
}

// Draws this device's coin, sends the commitment to it and keeps sendCoin for the later reveal.
// Once committed, further calls return true without drawing or sending again. False means no coin
// could be drawn and nothing was sent.
bool RealtimeDuelDisplay::CommitToCoin(const SendBytes& sendCommitment, SendBytes sendCoin) {
  if (_coinToss.committed()) return true;
  std::optional<DuelCoinToss::Coin> coin;
  // A supplied drawCoin replaces the random source entirely: if it returns nothing, the call fails
  // and does not fall back to SecureRandom.
  if (_services.drawCoin) {
    coin = _services.drawCoin();
  } else {
    DuelCoinToss::Coin drawn{};
    if (platform::SecureRandom::Fill(drawn)) coin = drawn;
  }
  if (!coin) {
    spdlog::error("RealtimeDuelDisplay: no coin could be drawn for who starts; the duel cannot start");
    return false;
  }
  const DuelCoinToss::Commitment& commitment = _coinToss.Commit(isServer(), *coin);
  // Stored before RevealCoinWhenDue is called below, as that does nothing without a sender.
  _revealCoin = std::move(sendCoin);
  // The commitment goes out first: the other device must never see the coin before it.
  if (sendCommitment) sendCommitment(commitment);
  // The other player's commitment may have arrived before this device committed. In that case the
  // coin is due now, and no later commitment would trigger the reveal.
  RevealCoinWhenDue();
  return true;
}

// Called after both events that can make the reveal due, this device's own commitment and the
// peer's, so the order in which they happen does not matter.
void RealtimeDuelDisplay::RevealCoinWhenDue() {
  if (!_coinToss.mayReveal() || !_revealCoin) return;
  const DuelCoinToss::Coin& coin = _coinToss.Reveal();
  _revealCoin(coin);
}

// Returns the reason for a refusal. An empty text means the commitment was accepted, or ignored
// because the battle is already starting.
std::string RealtimeDuelDisplay::SetOtherPlayerCoinCommitment(std::span<const std::uint8_t> commitment) {
  if (_battleStarting) return {};
  std::string refusal = _coinToss.TakePeerCommitment(commitment);
  if (refusal.empty()) RevealCoinWhenDue();
  return refusal;
}

std::string RealtimeDuelDisplay::SetOtherPlayerCoin(std::span<const std::uint8_t> coin) {
  if (_battleStarting) return {};
  std::string refusal = _coinToss.TakePeerCoin(coin);
  // The coin may be the last thing missing after both players are ready, so the start is checked
  // here too.
  if (refusal.empty()) StartBattleIfBothPlayersAreReady();
  return refusal;
}

void RealtimeDuelDisplay::SetPlayerCombatNetworkData(const CombatNetworkData& record, std::function<void()> readyAction) {
  // The countdown has already built the combat settings from the records, so a later record must
  // not replace them.
  if (_battleStarting) return;
  _playerCombatData = record;
  if (!record.isValid()) {
    // An invalid record takes back both ready marks and the client's set-up mark, so nobody stays
    // ready against a record that no longer holds.
    _thisPlayerReady = _otherPlayerReady = _clientCombatSettingsSet = false;
    if (_services.lobbyDisplay) _services.lobbyDisplay->UpdateUI();
  }
  if (ILobbyDisplay* lobby = _services.lobbyDisplay) {
    lobby->SetLocalPlayerDisplay(record);
    // Both devices show the host's background: the host takes it from its own record, and the
    // client takes it from the enemy record in SetEnemyCombatNetworkData.
    if (isServer()) lobby->SetBackgroundType(BackgroundOf(record));
  }
  ReadyButtonClicked = std::move(readyAction);
}

// Mirrors SetPlayerCombatNetworkData for the other player and adds the ranked rules: a valid
// record makes this player ready after a delay, and an invalid one leaves the lobby.
void RealtimeDuelDisplay::SetEnemyCombatNetworkData(const CombatNetworkData& record) {
  if (_battleStarting) return;
  _enemyCombatData = record;
  if (!record.isValid()) {
    _thisPlayerReady = _otherPlayerReady = _clientCombatSettingsSet = false;
    if (_services.lobbyDisplay) _services.lobbyDisplay->UpdateUI();
    if (_isRankedMatch) LeaveLobby();
  } else if (_isRankedMatch) {
    _handshakeRoutines.push_back(StartRoutine(IE_SetThisPlayerReady()));
  }
  if (ILobbyDisplay* lobby = _services.lobbyDisplay) {
    lobby->SetEnemyPlayerDisplay(record);
    if (!isServer()) lobby->SetBackgroundType(BackgroundOf(record));
  }
}

engine::Routine RealtimeDuelDisplay::IE_SetThisPlayerReady() {
  co_await engine::WaitForSeconds(THIS_PLAYER_READY_DELAY);
  // Each valid enemy record in a ranked match starts one of these routines, and the player may
  // have become ready during the wait. The check keeps the ready mark from being sent twice.
  if (!_thisPlayerReady) SetReady();
}

void RealtimeDuelDisplay::SetReady() {
  _thisPlayerReady = true;
  engine::Callback<> send = ReadyButtonClicked;
  // Cleared before the call, so the action runs once, and an action assigned while it runs is not
  // wiped out afterwards.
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
  // Both ready and who starts agreed.
  if (_thisPlayerReady && _otherPlayerReady && !_battleStarting && _coinToss.hostStarts()) StartBattleCountdown();
}

// Writes the combat settings on this device from both records, sets the outcome handlers and
// starts the countdown routine. Each device does this for itself, so whatever both must agree on
// is taken from the host's record or the coin toss.
void RealtimeDuelDisplay::StartBattleCountdown() {
  const CombatNetworkData& player = _playerCombatData;
  const CombatNetworkData& other = _enemyCombatData;
  const bool host = isServer();
  const CombatNetworkData& hostRecord = host ? player : other;
  const bool hostStarts = _coinToss.hostStarts().value_or(true);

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
  // Exactly one side gets true. If the toss says the host starts, the host passes true and the
  // client !true = false; if not, the host passes false and the client true.
  CombatSettings::SetPlayerStartsTurn(host ? hostStarts : !hostStarts);
  // Raised after the client's settings above are written, because the host holds the scene load
  // until it knows they are.
  if (!host) ClientCombatSettingsSet.Invoke();
  if (_isRankedMatch) {
    // One win is taken at the start and saved at once; a victory gives it back.
    RankedDuelResult::OnRankedDuelStart();
    LevelManager::SetOnVictoryOnDefeat([] { RankedDuelResult::OnRankedDuelVictory(RandomSource::Shared()); },
                                       [] { RankedDuelResult::OnRankedDuelDefeat(); });
    if (AutoSaver* saver = AutoSaver::instance()) saver->RequestLocalSave();
  } else {
    // Cleared explicitly, so handlers left by an earlier ranked duel cannot change the ladder
    // after a casual one.
    LevelManager::SetOnVictoryOnDefeat(nullptr, nullptr);
  }
  CanvasSelector::SetRealtimeDuelTabWasActive();
  // The handle is kept so that a disconnect can stop the countdown before it loads the scene.
  _handshakeRoutines.push_back(StartRoutine(IE_StartBattle()));
}

// Blocks input, waits, darkens the screen and then waits for the other device. The host goes on to
// load the scene, while the client waits for that load to end this screen. If the peer stays
// silent, the routine stores a reason and ends.
engine::Routine RealtimeDuelDisplay::IE_StartBattle() {
  if (_services.inputBlocker) {
    _services.inputBlocker->BlockInput();
    // Notes that the countdown itself raised a block, so ReleaseCountdown lowers that one and not
    // a block held by a menu flow.
    _countdownBlock = true;
  }
  // From here on the record and coin setters ignore what arrives, so the set-up cannot change
  // under the countdown.
  _battleStarting = true;
  co_await engine::WaitForSeconds(COUNTDOWN_DELAY);
  if (_services.fadePanel) {
    _services.fadePanel->Darken(FADE_TIME);
    _countdownFade = true;
  }
  // Taken after the countdown delay, so the peer gets the full PEER_TIMEOUT from this point.
  const double waitFrom = time().time();
  if (!isServer()) {
    // The host loads the scene on both devices, which ends this screen; a host that never does
    // must not leave the player behind a dark, blocked screen.
    co_await engine::WaitForSeconds(PEER_TIMEOUT);
    _peerSilent = "the host has not started the battle";
    co_return;
  }
  co_await engine::WaitUntil([this, waitFrom] { return _clientCombatSettingsSet || time().time() - waitFrom > PEER_TIMEOUT; });
  // The wait ends on the client's mark or on the timeout. Testing the mark again tells the two
  // apart.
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

// Lets the host's countdown go on to the scene load. The mark is also kept if it comes before the
// countdown reaches its wait, which then ends at once.
void RealtimeDuelDisplay::SetClientCombatSettingsSet() {
  _clientCombatSettingsSet = true;
  BattleStarting.Invoke();
}

void RealtimeDuelDisplay::Update() {
  // Handled here, not inside the countdown routine that found it: the reset stops that routine.
  if (_peerSilent == nullptr) return;
  // Swapped out for null so one silence is handled once, not again on each following frame.
  const char* what = std::exchange(_peerSilent, nullptr);
  PeerSilent(what);
}

void RealtimeDuelDisplay::PeerSilent(const char* what) {
  spdlog::error("RealtimeDuelDisplay: {} within {} s; the lobby is left", what, static_cast<int>(PEER_TIMEOUT));
  // The reset comes first and lifts the countdown's block and fade. LeaveLobby then raises a block
  // of its own until the lobby answers.
  ResetAllOnDisonnect();
  LeaveLobby();
}

// Undoes only what the countdown's marks say it did, then clears them. Calling it twice, or with
// no countdown running, leaves the blocker and the fade panel alone.
void RealtimeDuelDisplay::ReleaseCountdown() {
  if (_countdownBlock && _services.inputBlocker) _services.inputBlocker->DeblockInput();
  _countdownBlock = false;
  if (_countdownFade && _services.fadePanel) _services.fadePanel->Brighten(FADE_TIME);
  _countdownFade = false;
}

void RealtimeDuelDisplay::ResetAllOnDisonnect() {
  _battleStarting = _thisPlayerReady = _otherPlayerReady = _clientCombatSettingsSet = false;
  if (_services.lobbyDisplay) _services.lobbyDisplay->Hide();
  // Only the handshake's own routines: a menu flow in its wrapper ends by itself and lowers its block.
  StopHandshakeRoutines();
  // Follows the stopping of the routines, as a countdown still running could darken the screen
  // again after this.
  ReleaseCountdown();
  _playerCombatData = CombatNetworkData{};
  _enemyCombatData = CombatNetworkData{};
  NewCoinToss();
}

// Forgets the old commitments together with the stored sender, so the next lobby starts with a
// fresh CommitToCoin and cannot reveal through the old one.
void RealtimeDuelDisplay::NewCoinToss() {
  _coinToss = DuelCoinToss{};
  _revealCoin = nullptr;
}

void RealtimeDuelDisplay::LeaveLobby() {
  // One leave at a time. A second request while the first is pending would raise another block and
  // call the lobby again.
  if (_leavingBusy) return;
  _leavingBusy = true;
  if (_services.inputBlocker) _services.inputBlocker->BlockInput();
  const engine::Ref<RealtimeDuelDisplay> self(this);
  // Runs on success and on failure alike, so a failed leave also frees the input and resets the
  // screen. It holds the display weakly, since the answer may come after the display is gone.
  const auto finished = [self](const std::string& failure) {
    RealtimeDuelDisplay* display = self.get();
    if (!failure.empty()) spdlog::error("RealtimeDuelDisplay: leaving the lobby failed: {}", failure);
    if (display == nullptr) return;
    // Lowers the block raised above, one for one.
    if (display->_services.inputBlocker) display->_services.inputBlocker->DeblockInput();
    display->_leavingBusy = false;
    // Left from the lobby screen: no late peer may reach this device over the old link.
    if (display->_services.lobby != nullptr) display->_services.lobby->EndLink();
    display->ResetAllOnDisonnect();
  };
  if (_services.lobby == nullptr) {
    // With no lobby the same ending runs at once, so the block and the busy mark do not stay
    // behind.
    finished("no lobby");
    return;
  }
  _services.lobby->LeaveLobby(finished);
}

// ---- The menu ---------------------------------------------------------------------------------

namespace {

constexpr int BOT_FIGHT_HERO_LEVEL = 25;
constexpr float BOT_DIFFICULTY = 225.0f;
constexpr int BOT_MAX_CARD_LEVEL = 5;
// Holds as long as Volcanic is the last background and the values run from zero without gaps. A
// background added after it would never be drawn for a bot fight.
constexpr int BACKGROUND_COUNT = static_cast<int>(BackgroundType::Volcanic) + 1;

// Code points, so a typed letter outside ASCII counts once.
int Utf8Length(const std::string& text) {
  int count = 0;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx and are skipped. For the bytes C3 89 31, C3
    // counts, 89 & C0 = 80 does not, and 31 counts, which gives 2.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

void SetInteractable(engine::Button* button, bool interactable) {
  if (button != nullptr) button->SetInteractable(interactable);
}

// A missing picker counts as an invalid deck, which keeps the buttons that depend on it disabled.
bool DeckValid(const DeckSelector* picker) { return picker != nullptr && picker->deckIsValid(); }

void Show(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void RealtimeDuelDisplay::SetMenuParts(const MenuParts& parts) {
  _menu = parts;
  if (_menu.joinInput != nullptr) {
    engine::Ref<RealtimeDuelDisplay> self(this);
    _menu.joinInput->onValueChanged.Add(this, [self](const std::string&) {
      if (RealtimeDuelDisplay* d = self.get()) d->UpdateJoinButtonInteractable();
    });
  }
}

void RealtimeDuelDisplay::SetRankedParts(const RankedParts& parts) { _ranked = parts; }

void RealtimeDuelDisplay::Start() {
  // The listeners hold the screen weakly: the pickers and the queue screen may outlive it.
  engine::Ref<RealtimeDuelDisplay> self(this);
  if (MatchmakingDisplay* queue = _services.matchmakingDisplay) {
    queue->FightBotButtonClicked = [self] { if (RealtimeDuelDisplay* d = self.get()) d->StartBotFight(); };
  }
  SetAllButtonsInteractable();
  if (_menu.deckSelectorCasualMatch != nullptr) {
    _menu.deckSelectorCasualMatch->SelectedDeckUpdated = [self] {
      if (RealtimeDuelDisplay* d = self.get()) d->SetCasualMatchButtonsInteractable();
    };
  }
  if (_menu.deckSelectorRankedMatch != nullptr) {
    _menu.deckSelectorRankedMatch->SelectedDeckUpdated = [self] {
      if (RealtimeDuelDisplay* d = self.get()) d->SetRankedMatchButtonsInteractable();
    };
  }
  // The order matters: the wins are corrected first, then SetTimeSensitiveUI may lower the rank
  // for a new season, and SetAllTabsUI draws what results.
  SaveMaster::rankedPvPData().CorrectRankedPvpWinsIfLessThanZero();
  SetTimeSensitiveUI();
  SetAllTabsUI();
  SetOnlineOfflineUI();
  if (_menu.textHeaders != nullptr) {
    _menu.textHeaders->HeaderClicked = [self](int tab) { if (RealtimeDuelDisplay* d = self.get()) d->UpdateTab(tab); };
  }
  UpdateTab(0);
}

void RealtimeDuelDisplay::OnEnable() {
  TimeSystem::ConnectivityStatusUpdated.Add(this, [this] { SetOnlineOfflineUI(); });
  TimeSystem::TimeUpdated.Add(this, [this] { SetTimeSensitiveUI(); });
  // Connectivity may have changed while the screen was disabled and not listening, so the state is
  // read once here.
  SetOnlineOfflineUI();
}

void RealtimeDuelDisplay::OnDisable() {
  TimeSystem::ConnectivityStatusUpdated.Remove(this);
  TimeSystem::TimeUpdated.Remove(this);
}

void RealtimeDuelDisplay::SetAllButtonsInteractable() {
  SetCasualMatchButtonsInteractable();
  SetRankedMatchButtonsInteractable();
}

void RealtimeDuelDisplay::SetCasualMatchButtonsInteractable() {
  const bool valid = DeckValid(_menu.deckSelectorCasualMatch);
  // A button needs both a valid deck and a wired action, so pressing it cannot start a flow that
  // does not exist.
  SetInteractable(_menu.playQuickMatchButton, valid && static_cast<bool>(_services.quickMatch));
  SetInteractable(_menu.createPrivateLobbyButton, valid && static_cast<bool>(_services.createPrivateLobby));
  // The join button depends on the casual deck as well, so it is refreshed whenever that deck
  // changes.
  UpdateJoinButtonInteractable();
}

void RealtimeDuelDisplay::SetRankedMatchButtonsInteractable() {
  SetInteractable(_menu.playRankedMatchButton,
                  DeckValid(_menu.deckSelectorRankedMatch) && static_cast<bool>(_services.rankedMatch));
}

void RealtimeDuelDisplay::UpdateJoinButtonInteractable() {
  // The length is compared in code points, not bytes, so a character of several bytes does not
  // complete the code early.
  const bool codeComplete = _menu.joinInput != nullptr && Utf8Length(_menu.joinInput->text()) == JOIN_CODE_LENGTH;
  SetInteractable(_menu.joinPrivateLobbyButton, DeckValid(_menu.deckSelectorCasualMatch) && codeComplete &&
                                                    static_cast<bool>(_services.joinPrivateLobby));
}

void RealtimeDuelDisplay::UpdateTab(int tabNr) {
  // Exactly the tab with this index is shown. An index outside the list hides them all.
  for (std::size_t i = 0; i < _menu.tabs.size(); ++i) Show(_menu.tabs[i], static_cast<int>(i) == tabNr);
}

void RealtimeDuelDisplay::SetOnlineOfflineUI() {
  const bool online = TimeSystem::isOnline();
  Show(_menu.onlineUI, online);
  Show(_menu.offlineUI, !online);
}

void RealtimeDuelDisplay::ShowItemDisplay(ItemBox* itemBox) {
  if (itemBox == nullptr || _services.itemDisplay == nullptr) return;
  _services.itemDisplay->Show(itemBox->itemData(), /*allowSingleUsage=*/false, /*allowMultiUsage=*/false);
}

std::string RealtimeDuelDisplay::JoinCode() const {
  std::string code = _menu.joinInput != nullptr ? _menu.joinInput->text() : std::string();
  for (char& c : code) {
    // Only ASCII letters are raised, without regard to the locale: "ab3x" becomes "AB3X". Digits
    // and the bytes of other characters stay as typed.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return code;
}

void RealtimeDuelDisplay::CopyToClipBoard() {
  const std::string code = _services.lobbyCode ? _services.lobbyCode() : std::string();
  if (_services.device == nullptr) {
    spdlog::warn("RealtimeDuelDisplay: no clipboard to copy the lobby code to");
    return;
  }
  _services.device->SetClipboardText(code);
}

// The handle is not kept with the handshake routines, so a disconnect during a menu flow does not
// cut the flow off.
void RealtimeDuelDisplay::StartMenuFlow(engine::Routine flow) { StartRoutine(std::move(flow)); }

void RealtimeDuelDisplay::PlayRankedMatch() {
  // Set before the flow starts, because the deck choice and the handling of the enemy's record
  // both depend on the mode.
  _isRankedMatch = true;
  StartMenuFlow(IE_PlayRankedMatch());
}

void RealtimeDuelDisplay::PlayQuickMatch() {
  _isRankedMatch = false;
  StartMenuFlow(IE_PlayQuickMatch());
}

void RealtimeDuelDisplay::CreatePrivateLobby() {
  _isRankedMatch = false;
  StartMenuFlow(IE_CreatePrivateLobby());
}

void RealtimeDuelDisplay::JoinPrivateLobby() {
  _isRankedMatch = false;
  // Taken before the version check: what the player typed when pressing.
  StartMenuFlow(IE_JoinPrivateLobby(JoinCode()));
}

namespace {

// Lowers the block it raised however the flow ends: done, failed, or stopped with its component.
class BlockScope {
public:
  explicit BlockScope(InputBlocker* blocker) : _blocker(blocker) {
    // The blocker is held weakly, so a scope that outlives it does nothing when it ends.
    if (InputBlocker* b = _blocker.get()) b->BlockInput();
  }
  ~BlockScope() {
    if (InputBlocker* b = _blocker.get()) b->DeblockInput();
  }
  // A copy would lower the block a second time when destroyed, so copying is ruled out.
  BlockScope(const BlockScope&) = delete;
  BlockScope& operator=(const BlockScope&) = delete;

private:
  engine::Ref<InputBlocker> _blocker;
};

// The flow's routine, or none when it is not wired. Made in a named local by the callers: gcc
// destroys a conditional's routine temporary a second time when it is passed to a coroutine that
// throws.
engine::Routine Made(const std::function<engine::Routine()>& make) { return make ? make() : engine::Routine(); }

}  // namespace

// Runs one matchmaking action with input blocked and turns its exceptions into log lines. Nothing
// is thrown or returned to the awaiting flow, so its next steps run after a failure too.
engine::Routine RealtimeDuelDisplay::TryCatchMatchmakingAction(engine::Routine task) {
  BlockScope block(_services.inputBlocker);
  try {
    // An action that is not wired arrives as an empty routine. Throwing here sends it through the
    // same logging as an action that failed.
    if (!task.valid()) throw std::runtime_error("the action is not available");
    co_await std::move(task);
  } catch (const std::exception& failure) {
    spdlog::error("RealtimeDuelDisplay: a matchmaking action failed: {}", failure.what());
  } catch (...) {
    spdlog::error("RealtimeDuelDisplay: a matchmaking action failed");
  }
}

engine::Routine RealtimeDuelDisplay::IE_ValidateVersion() {
  // Once validated, later presses skip the check. The outcome is not returned, so each flow reads
  // versionValidated() again after awaiting this.
  if (DatabaseVersionValidator::versionValidated()) co_return;
  engine::Routine task = Made(_services.validateMinVersion);
  co_await TryCatchMatchmakingAction(std::move(task));
}

engine::Routine RealtimeDuelDisplay::IE_PlayRankedMatch() {
  co_await IE_ValidateVersion();
  if (!DatabaseVersionValidator::versionValidated()) co_return;
  MatchmakingDisplay* queue = _services.matchmakingDisplay;
  // The queue screen may be destroyed during the long wait for a match, so it is reached through a
  // weak reference afterwards.
  engine::Ref<MatchmakingDisplay> queueRef(queue);
  if (queue != nullptr) queue->Show();
  engine::Routine task = Made(_services.rankedMatch);
  co_await TryCatchMatchmakingAction(std::move(task));
  // Reached after failures as well, since the wrapper swallows them, so the queue screen does not
  // stay open over a search that has ended.
  if (MatchmakingDisplay* q = queueRef.get()) q->Hide();
}

engine::Routine RealtimeDuelDisplay::IE_PlayQuickMatch() {
  co_await IE_ValidateVersion();
  if (!DatabaseVersionValidator::versionValidated()) co_return;
  engine::Routine task = Made(_services.quickMatch);
  co_await TryCatchMatchmakingAction(std::move(task));
}

engine::Routine RealtimeDuelDisplay::IE_CreatePrivateLobby() {
  co_await IE_ValidateVersion();
  if (!DatabaseVersionValidator::versionValidated()) co_return;
  engine::Routine task = Made(_services.createPrivateLobby);
  co_await TryCatchMatchmakingAction(std::move(task));
}

// The code is taken by value, so the routine's own frame keeps it through the version check. A
// reference to the caller's string would dangle by then.
engine::Routine RealtimeDuelDisplay::IE_JoinPrivateLobby(std::string joinCode) {
  co_await IE_ValidateVersion();
  if (!DatabaseVersionValidator::versionValidated()) co_return;
  engine::Routine task = _services.joinPrivateLobby ? _services.joinPrivateLobby(joinCode) : engine::Routine();
  co_await TryCatchMatchmakingAction(std::move(task));
}

engine::Routine RealtimeDuelDisplay::BlockInputUntilLobbyDisplayActive() {
  // Lives in the routine's frame, so the block is lowered on each way out, and also when the
  // routine is stopped.
  BlockScope block(_services.inputBlocker);
  if (!_services.lobbyDisplayActive) {
    // No lobby screen to wait for: the block only covers the frame the lobby connected in.
    co_await engine::NextFrame{};
    co_return;
  }
  // Unscaled time keeps the limit running even when the game's time scale is slowed or zero.
  const double since = time().unscaledTime();
  // A lobby that never brings its screen up (left or failed at once) must not leave input blocked.
  co_await engine::WaitUntil([this, since] {
    return _services.lobbyDisplayActive() || time().unscaledTime() - since > LOBBY_DISPLAY_WAIT;
  });
  // Separates a screen that opened from a wait that ran out. Input is freed in both cases; only
  // the second is logged.
  if (!_services.lobbyDisplayActive()) {
    spdlog::warn("RealtimeDuelDisplay: the lobby screen did not open within {} s of the lobby connecting",
                 static_cast<int>(LOBBY_DISPLAY_WAIT));
  }
}

// ---- The bot fight ----------------------------------------------------------------------------

void RealtimeDuelDisplay::StartBotFight() {
  RandomSource& random = RandomSource::Shared();
  const MictlanSettingsSO* maze = SOLibrary::mictlanSettings();
  const EnemyConfigSO* boss = maze != nullptr ? maze->GetRandomSuperBossEnemyConfig(random) : nullptr;
  // Follows the current mode's picker, so a fight started from the ranked queue uses the deck
  // chosen for ranked matches.
  const DeckData& deck = SaveMaster::playerData().GetDeckData(GetSelectedDeckNr());
  const HeroSO* hero = deck.GetActiveHero();
  if (boss == nullptr || hero == nullptr || _services.levelManager == nullptr) {
    // Nothing is taken from the ladder for a fight that cannot start.
    spdlog::error("RealtimeDuelDisplay: the bot fight cannot start ({})",
                  boss == nullptr ? "no super-boss opponent" : hero == nullptr ? "the deck has no hero" : "no level manager");
    return;
  }
  // The bot fight ignores the player's own progress: the cards are raised to their maximum level,
  // and the hero's level is the constant passed to LoadBattleScene.
  auto cards = std::make_shared<std::vector<CardData>>(Utilities::GetMaxLevelCards(deck.GetCards()));
  const auto background = static_cast<BackgroundType>(random.Next(BACKGROUND_COUNT));
  const EnemyData enemy(*boss, BOT_DIFFICULTY, BOT_MAX_CARD_LEVEL);

  // One win is taken at the start and saved at once, as in a ranked duel.
  RankedDuelResult::OnRankedDuelStart();
  CanvasSelector::SetRealtimeDuelTabWasActive();
  if (AutoSaver* saver = AutoSaver::instance()) saver->RequestLocalSave();

  const ArenaSettingsSO* arena = SOLibrary::arenaSettings();
  // Without arena settings the name is just the "[BOT] " prefix.
  const std::string botName = "[BOT] " + (arena != nullptr ? arena->GetRandomFakePlayerName(random) : std::string());
  CombatSettings::SetPlayerNames(SaveMaster::arenaData().playerDisplayName(), botName);
  LevelManager::ResetPreviousSceneName();
  // The outcome handlers are static functions that need no display, so they still work when the
  // fight ends after this screen has gone.
  _services.levelManager->LoadBattleScene(BOT_FIGHT_HERO_LEVEL, GameMode::BotFight, hero, std::move(cards),
                                          LevelManager::OpponentOf(enemy), background, deck.cardBacksideIndex(),
                                          enemy.backsideIndex(), &RealtimeDuelDisplay::OnRankedDuelVictory,
                                          &RealtimeDuelDisplay::OnRankedDuelDefeat);
}

void RealtimeDuelDisplay::OnRankedDuelVictory() { RankedDuelResult::OnRankedDuelVictory(RandomSource::Shared()); }

void RealtimeDuelDisplay::OnRankedDuelDefeat() { RankedDuelResult::OnRankedDuelDefeat(); }

// ---- The ranked page --------------------------------------------------------------------------

void RealtimeDuelDisplay::SetAllTabsUI() {
  const RankedPvPData& ranked = SaveMaster::rankedPvPData();
  const bool final = ranked.finalRewardObtained();
  const int rank = ranked.currentRank();
  const int needed = MultiplayerSettingsSO::GetConsecutiveWinsNeededToNextRank(rank);
  // After the final reward the wins are shown as complete. With 5 needed and 2 won, the bar reads
  // 2/5 at 0.4 with 3 still to go; once the reward is obtained it reads 5/5 with 0 to go.
  const int wins = final ? needed : ranked.consecutivePvPWins();
  if (ProgressBar* bar = _ranked.progress) {
    // A rank that needs no wins gets a full bar, which also avoids dividing by zero.
    bar->SetUI(needed > 0 ? static_cast<float>(wins) / static_cast<float>(needed) : 1.0f,
               std::to_string(wins) + "/" + std::to_string(needed));
  }
  if (ItemBox* box = _ranked.rankUpRewardItemBox) {
    const std::vector<ItemData> reward = MultiplayerSettingsSO::GetRankUpReward(rank);
    if (!reward.empty()) box->SetItem(reward.front(), [this](ItemBox* b) { ShowItemDisplay(b); });
  }
  for (RankDisplay* badge : {_ranked.rankDisplay, _ranked.currentRankDisplay, _ranked.maxRankDisplay}) {
    if (badge != nullptr) badge->SetUI(rank);
  }
  if (_ranked.nextRankDisplay != nullptr) _ranked.nextRankDisplay->SetUI(rank + 1);
  if (TextLocalizerUI* season = _ranked.seasonText) {
    LocalisedString text = season->localisedString();
    text.SetAmount(MultiplayerSettingsSO::GetSeasonNr());
    season->SetLocalisedString(text);
  }
  for (TextLocalizerUI* text : {_ranked.winsNeededToRankUpText, _ranked.winsNeededForFinalRewardText}) {
    if (text == nullptr) continue;
    // The text is rebuilt from its own key with the number of wins still missing, so each of the
    // two texts keeps its wording.
    text->SetLocalisedString(LocalisedString(text->localisedString().key(), static_cast<float>(needed - wins),
                                             ColorPalette::turqoise()));
  }
  // Below the top rank, the wins to the next rank are shown. At the top, the wins to the final
  // reward take their place, and once that reward is obtained both give way to the obtained text.
  const bool top = rank == MultiplayerSettingsSO::MAX_PVP_RANK;
  if (_ranked.winsNeededToRankUpText != nullptr) Show(&_ranked.winsNeededToRankUpText->gameObject(), !final && !top);
  if (_ranked.winsNeededForFinalRewardText != nullptr) {
    Show(&_ranked.winsNeededForFinalRewardText->gameObject(), top && !final);
  }
  Show(_ranked.finalRewardObtainedText, final);
  Show(_ranked.rankUpRewardText, !top);
  Show(_ranked.finalRewardText, top);
  Show(_ranked.currentNextRankUI, !top);
  Show(_ranked.maxRankUI, top);
}

// Runs at the start and on each time update, so a month that turns while the screen is open lowers
// the rank and refreshes the page without a reload.
void RealtimeDuelDisplay::SetTimeSensitiveUI() {
  RankedPvPData& ranked = SaveMaster::rankedPvPData();
  // A save that has never been in a season (a new player) starts its first one without the
  // announcement: there is no rank to lose and no season that ended.
  const DateTime firstSeason(MultiplayerSettingsSO::FIRST_SEASON_YEAR, MultiplayerSettingsSO::FIRST_SEASON_MONTH, 1);
  // Read before DeRankIfNextSeason, since the question is about the state before the season turns.
  // A date exactly at the first season gives 0.0 and counts as having had one; an earlier date
  // gives a negative number and does not.
  const bool hadSeason = (ranked.lastDerankTime() - firstSeason).totalSeconds() >= 0.0;
  if (ranked.DeRankIfNextSeason()) {
    if (NewSeasonDisplay* screen = _services.newSeasonDisplay; screen != nullptr && hadSeason) screen->Show();
    // Redrawn even when no announcement is shown, because the rank and wins on the page may have
    // changed.
    SetAllTabsUI();
  }
  if (SeasonEndsInText* countdown = _ranked.seasonEndsInText) countdown->SetText(TimeSystem::GetTimeUntilNextMonth());
}

}  // namespace vestrel
