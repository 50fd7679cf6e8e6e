#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/online/MatchmakerResults.h"
#include "platform/online/OnlineCall.h"

namespace vestrel::platform {

// The matchmaker: a ticket per searching player, asked about until it is matched, times out or
// fails, and withdrawn when the player stops searching.
class IMatchmakerService {
public:
  virtual ~IMatchmakerService() = default;

  virtual std::shared_ptr<OnlineCall<CreateTicketResponse>> CreateTicket(const std::vector<MatchmakerPlayer>& players,
                                                                         const CreateTicketOptions& options) = 0;
  virtual std::shared_ptr<OnlineCall<TicketStatusResponse>> GetTicket(const std::string& ticketId) = 0;
  // A ticket already gone (matched and read, timed out, dropped) is no failure.
  virtual std::shared_ptr<OnlineCompletion> DeleteTicket(const std::string& ticketId) = 0;
};

}  // namespace vestrel::platform
