#pragma once

#include <memory>
#include <string>

#include "platform/online/IPeerTransport.h"
#include "platform/online/LobbyResults.h"
#include "platform/online/OnlineCall.h"

namespace vestrel::platform {

// The relay between the two devices of a duel: the host makes an allocation and hands its join
// code around (in the lobby); the client joins with the code; each then opens its transport.
class IRelayService {
public:
  virtual ~IRelayService() = default;

  virtual std::shared_ptr<OnlineCall<RelayAllocation>> CreateAllocation(int maxConnections) = 0;
  virtual std::shared_ptr<OnlineCall<std::string>> GetJoinCode(const std::string& allocationId) = 0;
  virtual std::shared_ptr<OnlineCall<RelayAllocation>> JoinAllocation(const std::string& joinCode) = 0;
  // The link over an allocation, host or client side. It reports Connected once the other peer
  // is attached too; null when the relay data is unusable.
  virtual std::unique_ptr<IPeerTransport> OpenHostTransport(const RelayAllocation& allocation) = 0;
  virtual std::unique_ptr<IPeerTransport> OpenClientTransport(const RelayAllocation& allocation) = 0;
};

}  // namespace vestrel::platform
