#pragma once

#include <string>
#include <vector>

#include "game/multiplayer/IDuelLobby.h"
#include "game/multiplayer/NetworkLayer.h"

namespace vestrel::test {

// A duel lobby with no lobby service behind it, only the link's own events turned into the lost-link
// events as the lobby manager turns them: a failed link is this device's disconnect (and the layer
// shuts down), the other device leaving (either side) is the other player's. Leaves always succeed.
class LinkOnlyDuelLobby final : public IDuelLobby {
public:
  explicit LinkOnlyDuelLobby(NetworkLayer& layer) : _layer(layer) {
    layer.TransportFailure.Add(this, [this](const std::string& reason) {
      failures.push_back(reason);
      OnDisconnect.Invoke();
      _layer.Shutdown();
    });
    layer.ClientDisconnected.Add(this, [this](NetworkLayer::ClientId id) {
      if (_layer.isListening() && id != _layer.localClientId()) OnOtherPlayerDisconnect.Invoke();
    });
  }
  ~LinkOnlyDuelLobby() override {
    _layer.TransportFailure.Remove(this);
    _layer.ClientDisconnected.Remove(this);
  }

  void LeaveLobby(std::function<void(const std::string&)> done) override {
    ++leaves;
    if (done) done(leaveFailure);
  }

  int leaves = 0;
  std::string leaveFailure;
  std::vector<std::string> failures;

private:
  NetworkLayer& _layer;
};

}  // namespace vestrel::test
