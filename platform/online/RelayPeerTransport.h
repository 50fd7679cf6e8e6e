#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "platform/online/IPeerTransport.h"
#include "platform/online/LobbyResults.h"

namespace vestrel::platform {

class WebSocketLink;

// The duel link over the game server's relay. The socket work runs on the link's own thread;
// what arrives waits in an inbox until Poll hands it over on the main thread. The peer attaches
// by answering the relay's challenge with an HMAC under its allocation key (the key never leaves
// the device); Connected comes once both peers are attached. A peer that leaves or is cut off ends
// the link for the other too: the relay says so first (PeerLeft), while a loss of this device's
// own connection is Disconnected. Asked, the relay says whether it still hears the other peer.
class RelayPeerTransport final : public IPeerTransport {
public:
  // bearer: the signed-in player's access token (the relay admits the allocation's own player).
  RelayPeerTransport(const RelayAllocation& allocation, std::string bearer);
  ~RelayPeerTransport() override;

  bool Send(std::span<const std::uint8_t> message) override;
  void Poll() override;
  bool IsConnected() const override { return _connected && !_closed; }
  void Close() override;
  bool AskPeerState() override;

  // Whether the relay data was usable (a ws:// address, hex fields of the right sizes).
  bool valid() const { return _link != nullptr; }

  struct Inbox;

private:
  std::shared_ptr<Inbox> _inbox;
  std::unique_ptr<WebSocketLink> _link;
  bool _connected = false;
  bool _closed = false;
  bool _disconnectReported = false;
};

}  // namespace vestrel::platform
