#pragma once

#include <memory>
#include <utility>

#include "platform/online/IPeerTransport.h"

namespace vestrel::platform {

// Two transports joined in-process, for tests of everything above the link. Messages cross only
// when the receiving side polls, as they would over a network; the pair can be cut from either end.
class LoopbackPeerTransport final : public IPeerTransport {
public:
  static std::pair<std::unique_ptr<LoopbackPeerTransport>, std::unique_ptr<LoopbackPeerTransport>>
  MakePair();

  ~LoopbackPeerTransport() override;

  bool Send(std::span<const std::uint8_t> message) override;
  void Poll() override;
  bool IsConnected() const override;
  void Close() override;

  // Cuts the link as a lost connection would (both sides see Disconnected on their next poll).
  void Cut(std::string reason);

  struct Shared;

private:
  LoopbackPeerTransport(std::shared_ptr<Shared> shared, int side);

  std::shared_ptr<Shared> _shared;
  int _side;
  bool _connectedReported = false;
  bool _disconnectReported = false;
};

}  // namespace vestrel::platform
