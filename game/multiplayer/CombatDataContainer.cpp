/*
 * Moves each player's duel record, ready signal and coin toss between the two devices and hands
 * them to the duel display. What a container does on spawn depends on its role: on the host it
 * writes the replicated record, on the client's own it sends the record to the host, and on the
 * client's copy of the host's it listens for changes. Records from the peer pass through
 * ReadRecord before they are used. The display can vanish first, so it is checked before use, and
 * Unhook takes off the subscriptions made on spawn, whether the end comes by despawn or by
 * destruction.
 */
#include "game/multiplayer/CombatDataContainer.h"

#include <spdlog/spdlog.h>

#include "game/cards/CardData.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/rules/BackgroundType.h"
#include "game/content/LiveContent.h"
#include "game/multiplayer/CombatNetworkDataCodec.h"
#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

constexpr int DUEL_HERO_LEVEL = 25;
// Takes Volcanic as the highest background, as HIGHEST_BACKGROUND in the codec does; a background
// added after it means changing both, or the decoder refuses the new value.
constexpr int BACKGROUND_COUNT = static_cast<int>(BackgroundType::Volcanic) + 1;

// A peer's record, refused (and the peer dropped) unless it is a sound record of the live content.
std::optional<CombatNetworkData> ReadRecord(DuelByteReader& in) {
  const std::vector<std::uint8_t> bytes = in.ReadRest();
  if (in.failed()) return std::nullopt;
  CombatNetworkDataCodec::Decoded decoded = CombatNetworkDataCodec::Decode(bytes, LiveContent::lookup());
  if (!decoded.ok()) {
    // Decode works on a copy of the bytes with a reader of its own, so its refusal has to be
    // passed on to the call's reader here.
    in.Fail("a refused duel record: " + decoded.refusal);
    return std::nullopt;
  }
  return std::move(decoded.data);
}

void WriteRecord(DuelByteWriter& out, const CombatNetworkData& record) {
  out.WriteBytes(CombatNetworkDataCodec::Encode(record));
}

}  // namespace

void CombatDataContainer::RegisterTemplate(NetworkLayer& layer, RealtimeDuelDisplay& display,
                                           std::function<CombatNetworkData()> localRecord) {
  // The layer keeps the template's function, so it holds a Ref and not a plain reference: once the
  // screen is gone, a spawned object simply gets no behaviour.
  const engine::Ref<RealtimeDuelDisplay> screen(&display);
  layer.RegisterTemplate(TEMPLATE, [screen, localRecord](NetworkObject& object) {
    if (RealtimeDuelDisplay* live = screen.get()) {
      object.SetBehaviour(std::make_unique<CombatDataContainer>(object, *live, localRecord));
    }
  });
  layer.SetPlayerObjectTemplate(TEMPLATE);
}

// The record is new on each call, with a fresh shuffle, background and coin flip, so two calls for
// the same deck differ. The shuffled order is the order in which the cards are encoded. A deck
// with no active hero gives an empty hero name.
CombatNetworkData CombatDataContainer::GetCombatNetworkData(int deckNr) {
  const DeckData& deck = SaveMaster::playerData().GetDeckData(deckNr);
  const HeroSO* hero = deck.GetActiveHero();
  std::vector<CardData> cards = Utilities::GetMaxLevelCards(deck.GetCards());
  Utilities::ShuffleCards(cards);
  const int background = RandomSource::Shared().Next(BACKGROUND_COUNT);
  return CombatNetworkData(SaveMaster::arenaData().playerDisplayName(), hero ? hero->objectName() : std::string(),
                           DUEL_HERO_LEVEL, deck.cardBacksideIndex(), SaveMaster::rankedPvPData().currentRank(),
                           background, Utilities::GetCoinFlip(), cards);
}

CombatDataContainer::CombatDataContainer(NetworkObject& object, RealtimeDuelDisplay& display,
                                         std::function<CombatNetworkData()> localRecord)
    : _networkObject(object),
      _display(&display),
      _localRecord(std::move(localRecord)),
      _nwVar_combatNetworkData(object, COMBAT_NETWORK_DATA, CombatNetworkData{}, WriteRecord, ReadRecord) {
  object.RegisterRpc(TransmitStateServerRpc, RpcTarget::Host, [this](DuelByteReader& in) {
    std::optional<CombatNetworkData> record = ReadRecord(in);
    if (!record) return;
    // Setting the variable passes the client's record on through replication, while the display is
    // told directly: the host does not subscribe to Changed, so nothing else here would show it
    // the enemy's record.
    _nwVar_combatNetworkData.Set(*record);
    if (_display) _display->SetEnemyCombatNetworkData(*record);
  });
  object.RegisterRpc(PlayerReadyRpc, RpcTarget::NotMe, [this](DuelByteReader&) {
    if (_display) _display->SetOtherPlayerReady();
  });
  object.RegisterRpc(CoinCommitmentRpc, RpcTarget::NotMe, [this](DuelByteReader& in) {
    const std::vector<std::uint8_t> commitment = in.ReadRest();
    if (in.failed() || !_display) return;
    // An empty string means the display accepted the commitment; any other text is the reason it
    // did not, and fails the call.
    if (const std::string refusal = _display->SetOtherPlayerCoinCommitment(commitment); !refusal.empty()) {
      in.Fail("out of step on who starts: " + refusal);
    }
  });
  object.RegisterRpc(CoinRpc, RpcTarget::NotMe, [this](DuelByteReader& in) {
    const std::vector<std::uint8_t> coin = in.ReadRest();
    if (in.failed() || !_display) return;
    if (const std::string refusal = _display->SetOtherPlayerCoin(coin); !refusal.empty()) {
      in.Fail("out of step on who starts: " + refusal);
    }
  });
  object.RegisterRpc(ClientCombatSettingsSetRpc, RpcTarget::NotMe,
                     [this](DuelByteReader&) {
                       if (_display) _display->SetClientCombatSettingsSet();
                     });
}

// Covers a container destroyed without a despawn: the subscriptions are keyed by this and their
// callbacks capture it, so they must not outlast it.
CombatDataContainer::~CombatDataContainer() { Unhook(); }

void CombatDataContainer::OnNetworkSpawn() {
  NetworkLayer& layer = _networkObject.layer();
  if (!_display) return;
  // Set before the roles branch, so Unhook runs whichever subscriptions this role goes on to make.
  _hooked = true;
  if (layer.isServer()) {
    // The host's record for every container; the client's own replaces it in the client's.
    const CombatNetworkData own =
        _networkObject.isOwner() || !_display->playerCombatData().isValid() ? _localRecord() : _display->playerCombatData();
    _nwVar_combatNetworkData.Set(own);
    if (_networkObject.isOwner()) {
      // The toss is renewed before this side's record is set and before any commitment goes out;
      // the host's commitment waits for ClientJoined.
      _display->NewCoinToss();
      _display->SetPlayerCombatNetworkData(own, [this] { SendPlayerReadyRpc(); });
    }
    layer.ClientConnected.Add(this, [this](NetworkLayer::ClientId id) { ClientJoined(id); });
    _display->BattleStarting.Add(this, [this] { Despawn(); });
  } else if (_networkObject.isOwner()) {
    const CombatNetworkData own = _localRecord();
    _display->NewCoinToss();
    TransmitStateToServer(own);
    _display->SetPlayerCombatNetworkData(own, [this] { SendPlayerReadyRpc(); });
    _display->ClientCombatSettingsSet = [this] { SendClientCombatSettingsSetRpc(); };
    // The host is there: its own commitment comes when it hears this device.
    SendCoinCommitmentRpc();
  } else {
    // This is the client's copy of the host's container: the host's record reaches this device's
    // display through this subscription.
    _nwVar_combatNetworkData.Changed.Add(
        this, [this](const CombatNetworkData& previous, const CombatNetworkData& now) { CombatNetworkDataChanged(previous, now); });
  }
  // Both containers come from the same template, so the object id is what tells their names apart.
  _networkObject.SetName(_networkObject.name() + " " + std::to_string(_networkObject.networkObjectId()));
}

void CombatDataContainer::OnNetworkDespawn() {
  Unhook();
  // Only the other player's container clears the enemy on the display, by setting a default
  // record; this device's own leaves it alone.
  if (!_networkObject.isOwner() && _display) _display->SetEnemyCombatNetworkData(CombatNetworkData{});
}

void CombatDataContainer::Unhook() {
  // Makes a second call harmless, as when the destructor follows a despawn, and keeps a container
  // that never hooked from reaching for the layer.
  if (!_hooked) return;
  _hooked = false;
  if (_display) _display->BattleStarting.Remove(this);
  _networkObject.layer().ClientConnected.Remove(this);
  _nwVar_combatNetworkData.Changed.Remove(this);
}

void CombatDataContainer::TransmitStateToServer(const CombatNetworkData& record) {
  DuelByteWriter out;
  WriteRecord(out, record);
  _networkObject.SendRpc(TransmitStateServerRpc, out.Take());
}

void CombatDataContainer::SendPlayerReadyRpc() { _networkObject.SendRpc(PlayerReadyRpc); }

void CombatDataContainer::SendClientCombatSettingsSetRpc() { _networkObject.SendRpc(ClientCombatSettingsSetRpc); }

void CombatDataContainer::Despawn() {
  // BattleStarting is hooked on the host alone, and this check makes a call on the client do
  // nothing.
  if (_networkObject.layer().isServer()) _networkObject.Despawn();
}

void CombatDataContainer::ClientJoined(std::uint64_t) {
  // The record was set before this client connected, so it is marked dirty again to be sent. Both
  // of the host's containers may hear the event, but only the one it owns sends the commitment, so
  // the coin is committed once.
  _networkObject.MarkAllDirty();
  if (_networkObject.isOwner()) SendCoinCommitmentRpc();
}

void CombatDataContainer::SendCoinCommitmentRpc() {
  if (!_display) return;
  // Builds a sender for one call id. The inner function copies rpc, since that parameter is gone
  // by the time CommitToCoin uses the sender.
  const auto send = [this](std::uint32_t rpc) {
    return [this, rpc](std::span<const std::uint8_t> bytes) {
      DuelByteWriter out;
      out.WriteBytes(bytes);
      _networkObject.SendRpc(rpc, out.Take());
    };
  };
  // The display gets both senders at once, one for the commitment and one for the coin itself. If
  // it cannot draw a coin, the whole link fails, as who starts could not be settled.
  if (!_display->CommitToCoin(send(CoinCommitmentRpc), send(CoinRpc))) {
    _networkObject.layer().Fail("no coin could be drawn for who starts");
  }
}

void CombatDataContainer::CombatNetworkDataChanged(const CombatNetworkData&, const CombatNetworkData& newData) {
  if (_display) _display->SetEnemyCombatNetworkData(newData);
}

}  // namespace vestrel
