/*
 * Connects one object's calls and values to the layer that moves frames between the peers.
 * Outgoing traffic is packed into a NetworkMessage carrying this object's id and goes to the
 * layer's SendFrame. Incoming bytes enter through HandleRpc and ApplyValue, which look the id up
 * in a map and report a refusal as false plus an error text. Calls and values must be registered
 * before traffic arrives, because an id missing from the maps is not served. Values travel from
 * the host to the client, while calls go either way according to their target.
 */
#include "game/multiplayer/NetworkObject.h"

#include <spdlog/spdlog.h>

#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/NetworkLayer.h"

namespace vestrel {

// _name is copied from the member _templateName, not from the parameter, which has already been
// moved from. This relies on _templateName being declared before _name in the class.
NetworkObject::NetworkObject(NetworkLayer& layer, std::uint32_t id, std::string templateName, ClientId owner,
                             bool destroyWithScene)
    : _layer(layer), _id(id), _templateName(std::move(templateName)), _name(_templateName), _owner(owner),
      _destroyWithScene(destroyWithScene) {}

NetworkObject::~NetworkObject() {
  // The behaviour holds the values; nothing may reach them while it goes.
  _values.clear();
  // A NetworkVariable's slot functions capture it by raw pointer, and the variable is a member of
  // the behaviour, so the slots have to go before the behaviour does.
  _behaviour.reset();
}

bool NetworkObject::isOwner() const { return _owner == _layer.localClientId(); }

void NetworkObject::RegisterRpc(std::uint32_t rpcId, RpcTarget target, RpcHandler handler) {
  if (_rpcs.count(rpcId) != 0) spdlog::error("NetworkObject {}: call {} registered twice; the last one counts", _id, rpcId);
  _rpcs[rpcId] = Rpc{target, std::move(handler)};
}

bool NetworkObject::SendRpc(std::uint32_t rpcId, std::vector<std::uint8_t> arguments) {
  const auto found = _rpcs.find(rpcId);
  if (found == _rpcs.end()) {
    spdlog::error("NetworkObject {}: call {} is not registered; not sent", _id, rpcId);
    return false;
  }
  if (!_layer.isListening()) return false;
  // A host call made on the host skips the wire and needs no connected peer. The other calls fall
  // through and are framed.
  if (found->second.target == RpcTarget::Host && _layer.isServer()) {
    _layer.RunLocalRpc(*this, rpcId, arguments);
    return true;
  }
  NetworkMessage message;
  message.type = NetworkMessage::Type::Rpc;
  message.objectId = _id;
  message.id = rpcId;
  message.payload = std::move(arguments);
  return _layer.SendFrame(message);
}

void NetworkObject::AddValue(std::uint32_t valueId, ValueSlot slot) { _values[valueId] = std::move(slot); }

void NetworkObject::MarkDirty(std::uint32_t valueId) {
  // On a client, or with no peer connected, this does nothing. A peer that joins later gets the
  // current values with the spawn.
  if (!_layer.isServer() || !_layer.peerConnected()) return;
  const auto found = _values.find(valueId);
  if (found == _values.end()) return;
  NetworkMessage message;
  message.type = NetworkMessage::Type::Value;
  message.objectId = _id;
  message.id = valueId;
  // Encoding happens here, at sending time, so the frame holds the value as it stands now, not as
  // it was when first registered.
  message.payload = found->second.encode();
  _layer.SendFrame(message);
}

void NetworkObject::MarkAllDirty() {
  for (const auto& [valueId, slot] : _values) MarkDirty(valueId);
}

void NetworkObject::Despawn() { _layer.Despawn(_id); }

bool NetworkObject::HandleRpc(std::uint32_t rpcId, std::span<const std::uint8_t> arguments, ClientId sender,
                              std::string& error) {
  const auto found = _rpcs.find(rpcId);
  if (found == _rpcs.end()) {
    error = "unknown call " + std::to_string(rpcId) + " on " + _templateName;
    return false;
  }
  if (found->second.target == RpcTarget::Host) {
    if (!_layer.isServer()) {
      error = "a host call " + std::to_string(rpcId) + " arrived at the client";
      return false;
    }
    // Ownership is checked for host calls, using the sender the layer passes in, before the
    // handler sees a byte.
    if (sender != _owner) {
      error = "host call " + std::to_string(rpcId) + " on " + _templateName + " from a peer that does not own it";
      return false;
    }
  }
  DuelByteReader in(arguments);
  found->second.handler(in);
  if (in.failed()) {
    error = "call " + std::to_string(rpcId) + " on " + _templateName + ": " + in.failure();
    return false;
  }
  // The handler reads its own arguments, so leftover bytes show only after it has run. A false
  // return therefore does not undo what the handler did.
  if (!in.atEnd()) {
    error = "call " + std::to_string(rpcId) + " on " + _templateName + " has " + std::to_string(in.remaining()) +
            " bytes too many";
    return false;
  }
  return true;
}

bool NetworkObject::ApplyValue(std::uint32_t valueId, std::span<const std::uint8_t> bytes, bool raise,
                               std::string& error) {
  const auto found = _values.find(valueId);
  if (found == _values.end()) {
    error = "unknown value " + std::to_string(valueId) + " on " + _templateName;
    return false;
  }
  std::string why;
  if (!found->second.apply(bytes, raise, why)) {
    error = "value " + std::to_string(valueId) + " on " + _templateName + ": " + why;
    return false;
  }
  return true;
}

// The map keeps its keys sorted, so the values come out in ascending id order.
std::vector<NetworkMessage::ValueBytes> NetworkObject::AllValues() const {
  std::vector<NetworkMessage::ValueBytes> values;
  for (const auto& [valueId, slot] : _values) values.push_back({valueId, slot.encode()});
  return values;
}

void NetworkObject::NotifySpawned() {
  if (_behaviour) _behaviour->OnNetworkSpawn();
}

void NetworkObject::NotifyDespawned() {
  if (_behaviour) _behaviour->OnNetworkDespawn();
}

}  // namespace vestrel
