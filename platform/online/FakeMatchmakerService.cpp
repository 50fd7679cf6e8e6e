/*
 * Answers ticket calls from memory. A call's work runs at once and only the delivery of its result
 * waits for the queue, so created, live and deleted change before the pump.
 */
#include "platform/online/FakeMatchmakerService.h"

namespace vestrel::platform {

TicketStatusResponse FakeMatchmakerService::Assignment(protocol::TicketStatus status, std::string matchId,
                                                       std::string message) {
  return TicketStatusResponse{MatchIdAssignment{status, std::move(matchId), std::move(message)}};
}

template <class T, class F>
std::shared_ptr<OnlineCall<T>> FakeMatchmakerService::Complete(const std::string& operation, F work) {
  calls.push_back(operation);
  auto call = std::make_shared<OnlineCall<T>>();
  std::optional<OnlineError> failure;
  if (auto& queued = _failures[operation]; !queued.empty()) {
    failure = queued.front();
    queued.pop_front();
  }
  // Returns without calling work: a failed call makes or withdraws no ticket and uses up no queued
  // answer.
  if (failure) {
    _queue.Post([call, failure] { call->Fail(*failure); });
    return call;
  }
  // work() is evaluated while the closure is built, before Post. The callers' lambdas capture by
  // reference and rely on this; run later, they would read dead arguments.
  _queue.Post([call, value = work()] { call->Succeed(value); });
  return call;
}

std::shared_ptr<OnlineCall<CreateTicketResponse>> FakeMatchmakerService::CreateTicket(
    const std::vector<MatchmakerPlayer>& players, const CreateTicketOptions& options) {
  return Complete<CreateTicketResponse>("CreateTicket", [&] {
    const std::string id = "ticket-" + std::to_string(_next++);
    created.push_back({id, players, options});
    live.insert(id);
    return CreateTicketResponse{id};
  });
}

std::shared_ptr<OnlineCall<TicketStatusResponse>> FakeMatchmakerService::GetTicket(const std::string&) {
  return Complete<TicketStatusResponse>("GetTicket", [&] {
    // The ticket id plays no part: all tickets draw on one queue. With two answers queued, the
    // third request gets the standing one.
    if (answers.empty()) return standing;
    TicketStatusResponse next = answers.front();
    answers.pop_front();
    return next;
  });
}

std::shared_ptr<OnlineCompletion> FakeMatchmakerService::DeleteTicket(const std::string& ticketId) {
  return Complete<Done>("DeleteTicket", [&] {
    deleted.push_back(ticketId);
    live.erase(ticketId);
    return Done{};
  });
}

}  // namespace vestrel::platform
