#pragma once

#include <cstdint>

#include "game/multiplayer/IDuelNetwork.h"

namespace vestrel {

class NetworkLayer;

// The two-peer layer as the lobby manager starts it: starts the layer on the manager's link
// (borrowed, never owned: the manager keeps it until it has shut the layer down) and passes the
// layer's failure and leave events on.
class NetworkLayerDuelNetwork final : public IDuelNetwork {
public:
  explicit NetworkLayerDuelNetwork(NetworkLayer& layer);
  ~NetworkLayerDuelNetwork() override;
  NetworkLayerDuelNetwork(const NetworkLayerDuelNetwork&) = delete;
  NetworkLayerDuelNetwork& operator=(const NetworkLayerDuelNetwork&) = delete;

  void StartHost(platform::IPeerTransport& transport) override;
  void StartClient(platform::IPeerTransport& transport) override;
  void Shutdown() override;
  bool IsServer() const override;
  std::uint64_t LocalClientId() const override;

  NetworkLayer& layer() const { return _layer; }

private:
  NetworkLayer& _layer;
};

}  // namespace vestrel
