#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/online/IMatchmakerService.h"

namespace vestrel::platform {

class HttpTransport;
class IPlatformAuth;

// The matchmaker on the game's own server (protocol/MatchmakerRoutes.h), over HTTP with the
// signed-in player's access token, read again for every call.
class ServerMatchmakerService final : public IMatchmakerService {
public:
  ServerMatchmakerService(std::string serverUrl, HttpTransport& transport, const IPlatformAuth& auth);

  std::shared_ptr<OnlineCall<CreateTicketResponse>> CreateTicket(const std::vector<MatchmakerPlayer>& players,
                                                                 const CreateTicketOptions& options) override;
  std::shared_ptr<OnlineCall<TicketStatusResponse>> GetTicket(const std::string& ticketId) override;
  std::shared_ptr<OnlineCompletion> DeleteTicket(const std::string& ticketId) override;

private:
  std::string _url;
  HttpTransport& _transport;
  const IPlatformAuth& _auth;
};

// A ticket status body as the server sends it; none when it is not one.
std::optional<TicketStatusResponse> TicketStatusOf(const std::string& body);

}  // namespace vestrel::platform
