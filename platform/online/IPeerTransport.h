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
  // Ends the link; the other peer sees Disconnected. Safe to call more than once.
  virtual void Close() = 0;

  engine::Callback<> Connected;
  engine::Callback<std::vector<std::uint8_t>> MessageReceived;
  // The reason is for the log only ("closed by peer", "time-out", ...).
  engine::Callback<std::string> Disconnected;
};

}  // namespace vestrel::platform
