#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/multiplayer/NetworkMessage.h"

namespace vestrel {

class DuelByteReader;
class NetworkLayer;

// What a template puts on a networked object: told when the object is live on this peer (its
// values hold what the host sent) and when it goes.
class NetworkBehaviour {
public:
  virtual ~NetworkBehaviour() = default;
  virtual void OnNetworkSpawn() {}
  virtual void OnNetworkDespawn() {}
};

// Where a remote call runs: on the host only (a call made on the host runs there at once), or on
// the other peer only (never on the sender).
enum class RpcTarget { Host, NotMe };

// An object both peers hold under one network object id, spawned by the host from a template. It
// carries replicated values (written by the host only) and remote calls by fixed 32-bit ids.
class NetworkObject {
public:
  using ClientId = std::uint64_t;
  using RpcHandler = std::function<void(DuelByteReader&)>;
  // A replicated value as the object sees it: its bytes now, and taking the peer's bytes (false
  // with the reason when they do not decode; raise: tell the value's listeners).
  struct ValueSlot {
    std::function<std::vector<std::uint8_t>()> encode;
    std::function<bool(std::span<const std::uint8_t>, bool raise, std::string& error)> apply;
  };

  NetworkObject(NetworkLayer& layer, std::uint32_t id, std::string templateName, ClientId owner, bool destroyWithScene);
  ~NetworkObject();
  NetworkObject(const NetworkObject&) = delete;
  NetworkObject& operator=(const NetworkObject&) = delete;

  std::uint32_t networkObjectId() const { return _id; }
  const std::string& templateName() const { return _templateName; }
  ClientId ownerClientId() const { return _owner; }
  bool isOwner() const;
  bool destroyWithScene() const { return _destroyWithScene; }
  NetworkLayer& layer() const { return _layer; }
  // The object's name in the scene; it starts as the template's.
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  void RegisterRpc(std::uint32_t rpcId, RpcTarget target, RpcHandler handler);
  // Sends a registered call with its encoded arguments; a host call made on the host runs at once.
  // False (nothing done) when the layer is not listening or no peer is there to take it.
  bool SendRpc(std::uint32_t rpcId, std::vector<std::uint8_t> arguments = {});

  void AddValue(std::uint32_t valueId, ValueSlot slot);
  // Host: sends the value's bytes to the peer again.
  void MarkDirty(std::uint32_t valueId);
  void MarkAllDirty();

  void SetBehaviour(std::unique_ptr<NetworkBehaviour> behaviour) { _behaviour = std::move(behaviour); }
  template <class T>
  T* behaviour() const {
    return dynamic_cast<T*>(_behaviour.get());
  }
  // Host: despawns this object on both peers (it is destroyed after the call returns to the layer).
  void Despawn();

  // The layer's side.
  bool HandleRpc(std::uint32_t rpcId, std::span<const std::uint8_t> arguments, ClientId sender, std::string& error);
  bool ApplyValue(std::uint32_t valueId, std::span<const std::uint8_t> bytes, bool raise, std::string& error);
  std::vector<NetworkMessage::ValueBytes> AllValues() const;
  void NotifySpawned();
  void NotifyDespawned();

private:
  struct Rpc {
    RpcTarget target;
    RpcHandler handler;
  };

  NetworkLayer& _layer;
  std::uint32_t _id;
  std::string _templateName;
  std::string _name;
  ClientId _owner;
  bool _destroyWithScene;
  std::map<std::uint32_t, Rpc> _rpcs;
  std::map<std::uint32_t, ValueSlot> _values;
  std::unique_ptr<NetworkBehaviour> _behaviour;
};

}  // namespace vestrel
