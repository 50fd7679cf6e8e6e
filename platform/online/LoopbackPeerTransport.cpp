/*
 * Carries messages between two in-process ends through one Shared that both hold. Sending, asking
 * and ending only change state; listeners run from Poll alone, which reports the connection first,
 * then messages, peer-state answers and finally the end. Nothing locks, so both ends belong on one
 * thread.
 */
#include "platform/online/LoopbackPeerTransport.h"

#include <deque>

namespace vestrel::platform {

struct LoopbackPeerTransport::Shared {
  std::deque<std::vector<std::uint8_t>> inbox[2];
  bool open = true;
  std::string reason;
  // The side whose own link went; the other one's peer left. -1: both links went.
  int lostSide = -1;
};

std::pair<std::unique_ptr<LoopbackPeerTransport>, std::unique_ptr<LoopbackPeerTransport>>
LoopbackPeerTransport::MakePair() {
  auto shared = std::make_shared<Shared>();
  return {std::unique_ptr<LoopbackPeerTransport>(new LoopbackPeerTransport(shared, 0)),
          std::unique_ptr<LoopbackPeerTransport>(new LoopbackPeerTransport(shared, 1))};
}

LoopbackPeerTransport::LoopbackPeerTransport(std::shared_ptr<Shared> shared, int side)
    : _shared(std::move(shared)), _side(side) {}

// An end destroyed while the link is open closes it; the other still holds Shared and can poll the
// reason.
LoopbackPeerTransport::~LoopbackPeerTransport() { Close(); }

bool LoopbackPeerTransport::Send(std::span<const std::uint8_t> message) {
  if (!_shared->open || message.size() > kMaxMessageBytes) return false;
  _shared->inbox[1 - _side].emplace_back(message.begin(), message.end());
  return true;
}

void LoopbackPeerTransport::Poll() {
  if (!_connectedReported) {
    _connectedReported = true;
    Connected();
  }
  // Messages sent before the cut still arrive, as they would from a socket's buffer.
  auto& inbox = _shared->inbox[_side];
  while (!inbox.empty()) {
    // Taken out before the listener runs, so a nested Poll goes on with the next message.
    std::vector<std::uint8_t> message = std::move(inbox.front());
    inbox.pop_front();
    MessageReceived(std::move(message));
  }
  for (; _answersDue > 0 && _answer && _shared->open; --_answersDue) PeerStateHeard(*_answer);
  if (!_shared->open && !_disconnectReported) {
    _disconnectReported = true;
    // After side 0 is cut, lostSide is 0: side 0 hears Disconnected, side 1 the peer leaving.
    if (_shared->lostSide == _side || _shared->lostSide < 0) {
      Disconnected(_shared->reason);
    } else {
      ReportPeerLeft(_shared->reason);
    }
  }
}

bool LoopbackPeerTransport::IsConnected() const { return _shared->open; }

void LoopbackPeerTransport::Close() {
  // Returning here leaves _disconnectReported alone, so an earlier Cut is still reported on the
  // next poll.
  if (!_shared->open) return;
  End("closed by peer", _side);
  _disconnectReported = true;  // the side that closes does not hear its own close
}

bool LoopbackPeerTransport::AskPeerState() {
  if (!_mayAsk || !_shared->open) return false;
  ++_questions;
  // With no answer set, the question is counted but never falls due, even if an answer is set
  // later.
  if (_answer) ++_answersDue;
  return true;
}

void LoopbackPeerTransport::Cut(std::string reason) { End(std::move(reason), _side); }

void LoopbackPeerTransport::Sever(std::string reason) { End(std::move(reason), -1); }

void LoopbackPeerTransport::SetPeerStateAnswer(std::optional<PeerState> answer) {
  _mayAsk = true;
  _answer = answer;
}

void LoopbackPeerTransport::End(std::string reason, int lostSide) {
  // The first ending wins; later ones cannot change its reason or side.
  if (!_shared->open) return;
  _shared->open = false;
  _shared->reason = std::move(reason);
  _shared->lostSide = lostSide;
}

}  // namespace vestrel::platform
