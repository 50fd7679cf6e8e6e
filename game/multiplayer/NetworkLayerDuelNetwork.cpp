/*
 * Adapts the two-peer layer to the duel-network interface: calls are forwarded to the layer, and
 * its failure and leave events are raised again as this object's own. The layer has to outlive it,
 * because the destructor unsubscribes there.
 */
#include "game/multiplayer/NetworkLayerDuelNetwork.h"

#include <memory>
#include <string>

#include "game/multiplayer/NetworkLayer.h"
#include "platform/online/IPeerTransport.h"

namespace vestrel {

namespace {

// A handle that owns nothing: the lobby manager owns the link and outlives the layer's use of it.
std::shared_ptr<platform::IPeerTransport> Borrow(platform::IPeerTransport& transport) {
  // The pointer shares an empty owner, so releasing it deletes nothing, yet it is not null and
  // passes the layer's check for a missing link.
  return std::shared_ptr<platform::IPeerTransport>(std::shared_ptr<void>(), &transport);
}

}  // namespace

NetworkLayerDuelNetwork::NetworkLayerDuelNetwork(NetworkLayer& layer) : _layer(layer) {
  // The reason is dropped; listeners here learn only that the link failed.
  layer.TransportFailure.Add(this, [this](const std::string&) { TransportFailure.Invoke(); });
  layer.ClientDisconnected.Add(this, [this](NetworkLayer::ClientId id) { ClientDisconnected.Invoke(id); });
}

NetworkLayerDuelNetwork::~NetworkLayerDuelNetwork() {
  // The handlers capture this object and must not stay behind in the layer.
  _layer.TransportFailure.Remove(this);
  _layer.ClientDisconnected.Remove(this);
}

void NetworkLayerDuelNetwork::StartHost(platform::IPeerTransport& transport) { _layer.StartHost(Borrow(transport)); }

void NetworkLayerDuelNetwork::StartClient(platform::IPeerTransport& transport) {
  _layer.StartClient(Borrow(transport));
}

void NetworkLayerDuelNetwork::Shutdown() { _layer.Shutdown(); }

bool NetworkLayerDuelNetwork::IsServer() const { return _layer.isServer(); }

std::uint64_t NetworkLayerDuelNetwork::LocalClientId() const { return _layer.localClientId(); }

}  // namespace vestrel
