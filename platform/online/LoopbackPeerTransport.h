#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/online/IPeerTransport.h"

namespace vestrel::platform {

// Two transports joined in-process, for tests of everything above the link. Messages cross only
// when the receiving side polls, as they would over a network; the pair can be cut from either end,
// and each side's far end can be told what to answer about the other peer.
class LoopbackPeerTransport final : public IPeerTransport {
public:
  static std::pair<std::unique_ptr<LoopbackPeerTransport>, std::unique_ptr<LoopbackPeerTransport>>
  MakePair();

  ~LoopbackPeerTransport() override;

  bool Send(std::span<const std::uint8_t> message) override;
  void Poll() override;
  bool IsConnected() const override;
  void Close() override;
  bool AskPeerState() override;

  // This side's own connection is lost: it sees Disconnected, the other side sees PeerLeft, as the
  // relay tells the one left behind (both on their next poll).
  void Cut(std::string reason);
  // The far end itself is gone: both sides see Disconnected.
  void Sever(std::string reason);
  // What this side's far end answers when asked about the other peer; none takes the question and
  // never answers. Until this is called, this side cannot ask.
  void SetPeerStateAnswer(std::optional<PeerState> answer);
  int peerStateQuestions() const { return _questions; }

  struct Shared;

private:
  LoopbackPeerTransport(std::shared_ptr<Shared> shared, int side);
  void End(std::string reason, int lostSide);

  std::shared_ptr<Shared> _shared;
  int _side;
  bool _connectedReported = false;
  bool _disconnectReported = false;
  bool _mayAsk = false;
  std::optional<PeerState> _answer;
  int _questions = 0;
  int _answersDue = 0;
};

}  // namespace vestrel::platform
