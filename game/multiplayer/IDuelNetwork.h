#pragma once

#include <cstdint>

#include "engine/events/Event.h"

namespace vestrel::platform {
class IPeerTransport;
}

namespace vestrel {

// The two-peer layer as the lobby manager starts and watches it: host or client over a link the
// manager opened on the relay. The layer raises its events on the main thread.
class IDuelNetwork {
public:
  virtual ~IDuelNetwork() = default;

  // The transport stays the lobby manager's; it outlives the layer's use of it (until Shutdown).
  virtual void StartHost(platform::IPeerTransport& transport) = 0;
  virtual void StartClient(platform::IPeerTransport& transport) = 0;
  virtual void Shutdown() = 0;
  virtual bool IsServer() const = 0;
  virtual std::uint64_t LocalClientId() const = 0;

  // This device's own link failed (it lost the duel connection).
  engine::Event<> TransportFailure;
  // The other device left while this device's link was fine: on the host the client's id, on
  // the client the host's.
  engine::Event<std::uint64_t> ClientDisconnected;
};

}  // namespace vestrel
