#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/online/IMatchmakerService.h"
#include "platform/online/MainThreadQueue.h"

namespace vestrel::platform {

// The matchmaker's stand-in for tests, completing on the queue's next pump like the real client.
// Each status request takes the next queued answer, or the standing one (in progress until a test
// sets another). FailNext makes the next call of an operation fail ("CreateTicket", "GetTicket",
// "DeleteTicket"; several queue up, in order).
class FakeMatchmakerService final : public IMatchmakerService {
public:
  explicit FakeMatchmakerService(MainThreadQueue& queue) : _queue(queue) {}

  std::shared_ptr<OnlineCall<CreateTicketResponse>> CreateTicket(const std::vector<MatchmakerPlayer>& players,
                                                                 const CreateTicketOptions& options) override;
  std::shared_ptr<OnlineCall<TicketStatusResponse>> GetTicket(const std::string& ticketId) override;
  std::shared_ptr<OnlineCompletion> DeleteTicket(const std::string& ticketId) override;

  void FailNext(const std::string& operation, OnlineError error) { _failures[operation].push_back(std::move(error)); }
  static TicketStatusResponse Assignment(protocol::TicketStatus status, std::string matchId = {}, std::string message = {});

  struct Ticket {
    std::string id;
    std::vector<MatchmakerPlayer> players;
    CreateTicketOptions options;
  };
  std::vector<Ticket> created;
  std::vector<std::string> deleted;  // in the order asked
  std::vector<std::string> calls;
  std::deque<TicketStatusResponse> answers;
  TicketStatusResponse standing = Assignment(protocol::TicketStatus::InProgress);
  // Tickets made and not withdrawn.
  std::set<std::string> live;

private:
  template <class T, class F>
  std::shared_ptr<OnlineCall<T>> Complete(const std::string& operation, F work);

  MainThreadQueue& _queue;
  std::map<std::string, std::deque<OnlineError>> _failures;
  int _next = 1;
};

}  // namespace vestrel::platform
