#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "game/cards/CombatNetworkData.h"
#include "game/multiplayer/NetworkObject.h"
#include "game/multiplayer/NetworkVariable.h"

namespace vestrel {

class RealtimeDuelDisplay;

// Each connected player's networked object during the duel's set-up, owned by that player, so
// each device holds two: its own and the other player's. Its replicated record (written by the
// host) carries the player's duel record to the other device; its calls carry the ready signal, the
// coin toss for who starts and the client's "set-up written" signal. The host despawns both when the
// battle starts.
class CombatDataContainer final : public NetworkBehaviour {
public:
  static constexpr const char* TEMPLATE = "CombatDataContainer";
  static constexpr std::uint32_t COMBAT_NETWORK_DATA = 1;
  enum Rpc : std::uint32_t {
    TransmitStateServerRpc = 0x4D430001,
    PlayerReadyRpc,
    ClientCombatSettingsSetRpc,
    // Who starts: first each device's commitment to its secret coin, then the coin.
    CoinCommitmentRpc,
    CoinRpc,
  };

  // Makes the container the layer's player object on this device. localRecord builds this player's
  // record (GetCombatNetworkData in the game).
  static void RegisterTemplate(NetworkLayer& layer, RealtimeDuelDisplay& display,
                               std::function<CombatNetworkData()> localRecord);
  // The local player's record from the save: the selected deck at its cards' highest levels in a
  // fresh draw order, hero level 25, the ranked rank, a random background and a coin flip.
  static CombatNetworkData GetCombatNetworkData(int deckNr);

  CombatDataContainer(NetworkObject& object, RealtimeDuelDisplay& display, std::function<CombatNetworkData()> localRecord);
  ~CombatDataContainer() override;

  void OnNetworkSpawn() override;
  void OnNetworkDespawn() override;

  void TransmitStateToServer(const CombatNetworkData& record);
  void SendPlayerReadyRpc();
  void SendClientCombatSettingsSetRpc();
  // This device's commitment to its coin for who starts (its own container, once the peer is there).
  void SendCoinCommitmentRpc();
  void Despawn();
  const CombatNetworkData& combatNetworkData() const { return _nwVar_combatNetworkData.value(); }

private:
  void ClientJoined(std::uint64_t clientId);
  void CombatNetworkDataChanged(const CombatNetworkData& previousValue, const CombatNetworkData& newData);
  void Unhook();

  NetworkObject& _networkObject;
  // The duel screen can go (its scene unloads) while the link still holds the container.
  engine::Ref<RealtimeDuelDisplay> _display;
  std::function<CombatNetworkData()> _localRecord;
  NetworkVariable<CombatNetworkData> _nwVar_combatNetworkData;
  bool _hooked = false;
};

}  // namespace vestrel
