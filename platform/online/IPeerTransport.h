#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/events/Callback.h"

namespace vestrel::platform {

// The link between the two devices of a duel: whole messages, reliable and in order, as the
// two-peer layer needs them. The relay's client is one; an in-process pair stands in for tests.
// Everything is handed over on the main thread from Poll(), so listeners never race the game.
class IPeerTransport {
public:
  // A peer message larger than this is refused by the sender and drops the link at the receiver.
  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;

  virtual ~IPeerTransport() = default;

  // Queues one message for the other peer. False when the link is not up or the message is too
  // large; nothing is sent then.
  virtual bool Send(std::span<const std::uint8_t> message) = 0;
  // Delivers what has arrived since the last call: messages, then link changes.
  virtual void Poll() = 0;
  virtual bool IsConnected() const = 0;
  // Ends the link; the other peer sees PeerLeft. Safe to call more than once.
  virtual void Close() = 0;

  // What the far end of the link (the relay) says of the other peer when asked.
  enum class PeerState {
    Heard,   // it still hears the peer: its frames are on their way
    Silent,  // it has not heard the peer for a while (hung, or its network is gone)
    Gone,    // the peer is no longer attached
  };
  // Asks the far end about the other peer; PeerStateHeard brings the answer on a later poll, and
  // an answer at all shows that this device's own link works. False when this link cannot ask.
  virtual bool AskPeerState() { return false; }

  engine::Callback<> Connected;
  engine::Callback<std::vector<std::uint8_t>> MessageReceived;
  // This device's own link is lost. The reason is for the log only ("time-out", ...).
  engine::Callback<std::string> Disconnected;
  // The link is over because the other peer left it (closed, or its connection ended), as the far
  // end saw while this device's own link was fine. With no listener, Disconnected hears it.
  engine::Callback<std::string> PeerLeft;
  engine::Callback<PeerState> PeerStateHeard;

protected:
  void ReportPeerLeft(const std::string& reason) {
    if (!PeerLeft.Invoke(reason)) Disconnected.Invoke(reason);
  }
};

}  // namespace vestrel::platform
