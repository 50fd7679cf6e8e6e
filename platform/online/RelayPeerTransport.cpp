#include "platform/online/RelayPeerTransport.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/online/WebSocketLink.h"

namespace vestrel::platform {

namespace {

std::optional<std::string> FromHex(const std::string& hex, std::size_t bytes) {
  if (hex.size() != bytes * 2) return std::nullopt;
  std::string out(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = hex[i * 2 + static_cast<std::size_t>(k)];
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) return std::nullopt;
      v = v * 16 + d;
    }
    out[i] = static_cast<char>(v);
  }
  return out;
}

std::string ToHex(const unsigned char* data, std::size_t size) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += DIGITS[data[i] >> 4];
    out += DIGITS[data[i] & 15];
  }
  return out;
}

}  // namespace

// Filled on the link's thread, emptied on the main thread.
struct RelayPeerTransport::Inbox {
  struct PeerArrived {};
  struct Ended {
    std::string reason;
    bool peerLeft = false;  // the relay said the other peer left: this device's link was fine
  };
  using Item = std::variant<PeerArrived, std::vector<std::uint8_t>, Ended, PeerState>;
  std::mutex mutex;
  std::deque<Item> items;
  std::deque<Item> delivering;  // main thread only
  std::string refusal;  // the relay's reason, when it refused us

  void Push(Item item) {
    std::lock_guard lock(mutex);
    items.push_back(std::move(item));
  }
};

RelayPeerTransport::RelayPeerTransport(const RelayAllocation& allocation, std::string bearer)
    : _inbox(std::make_shared<Inbox>()) {
  auto address = WebSocketLink::ParseUrl(allocation.relayUrl);
  const auto idBytes = FromHex(allocation.allocationIdBytes, 16);
  const auto key = FromHex(allocation.key, 32);
  const auto data = FromHex(allocation.connectionData, 16);
  if (!address || !idBytes || !key || !data) {
    spdlog::error("Relay: the allocation's relay data is unusable");
    return;
  }
  WebSocketLink::Handlers handlers;
  // The handlers answer the challenge on the link they belong to. The challenge may come before
  // the constructor has the link in hand: the answer then waits in the slot. The link's
  // destructor silences its handlers and waits for a running one, so the pointer never outlives it.
  struct LinkSlot {
    std::mutex mutex;
    WebSocketLink* link = nullptr;
    std::string pending;
  };
  auto linkSlot = std::make_shared<LinkSlot>();
  handlers.text = [inbox = _inbox, linkSlot, idBytes = *idBytes, key = *key, data = *data](std::string text) {
    const auto m = nlohmann::json::parse(text, nullptr, false);
    if (!m.is_object()) return;
    const std::string event = m.value("event", "");
    if (event == "challenge") {
      const auto challenge = FromHex(m.value("challenge", ""), 32);
      if (!challenge) return;
      std::string message = std::string(protocol::RELAY_PROOF_LABEL) + *challenge + idBytes + data;
      unsigned char mac[EVP_MAX_MD_SIZE];
      unsigned int macLength = 0;
      HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
           message.size(), mac, &macLength);
      std::string answer = nlohmann::json{{"allocationId", ToHex(reinterpret_cast<const unsigned char*>(idBytes.data()), 16)},
                                          {"connectionData", ToHex(reinterpret_cast<const unsigned char*>(data.data()), 16)},
                                          {"proof", ToHex(mac, macLength)}}
                               .dump();
      OPENSSL_cleanse(mac, sizeof mac);
      std::lock_guard lock(linkSlot->mutex);
      if (linkSlot->link != nullptr) {
        linkSlot->link->SendText(std::move(answer));
      } else {
        linkSlot->pending = std::move(answer);
      }
    } else if (event == "attached") {
      if (m.value("peerConnected", false)) inbox->Push(Inbox::PeerArrived{});
    } else if (event == "peerConnected") {
      inbox->Push(Inbox::PeerArrived{});
    } else if (event == "peerLeft") {
      // Said just before the relay closes this link: the close that follows is the peer's doing.
      inbox->Push(Inbox::Ended{"the other device left the relay (" + m.value("why", std::string("gone")) + ")", true});
    } else if (event == "peerState") {
      const std::string peer = m.value("peer", "");
      if (peer == "heard") {
        inbox->Push(PeerState::Heard);
      } else if (peer == "silent") {
        inbox->Push(PeerState::Silent);
      } else if (peer == "gone") {
        inbox->Push(PeerState::Gone);
      }
    } else if (event == "error") {
      std::lock_guard lock(inbox->mutex);
      inbox->refusal = m.value("message", "refused");
    }
  };
  handlers.binary = [inbox = _inbox](std::string bytes) {
    inbox->Push(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  };
  handlers.closed = [inbox = _inbox](std::string reason) {
    std::string why;
    {
      std::lock_guard lock(inbox->mutex);
      why = inbox->refusal.empty() ? reason : "the relay refused: " + inbox->refusal;
    }
    inbox->Push(Inbox::Ended{why});
  };
  // A frame over the peer's limit closes the link (read limit), as a bad peer message should.
  _link = std::make_unique<WebSocketLink>(*address, std::move(bearer), kMaxMessageBytes, std::move(handlers));
  std::lock_guard lock(linkSlot->mutex);
  linkSlot->link = _link.get();
  if (!linkSlot->pending.empty()) _link->SendText(std::move(linkSlot->pending));
}

RelayPeerTransport::~RelayPeerTransport() { _link.reset(); }

bool RelayPeerTransport::Send(std::span<const std::uint8_t> message) {
  if (!IsConnected() || message.size() > kMaxMessageBytes || !_link) return false;
  _link->SendBinary(std::string(message.begin(), message.end()));
  return true;
}

void RelayPeerTransport::Poll() {
  // Swapped into a kept queue: a poll with nothing new allocates nothing.
  auto& items = _inbox->delivering;
  {
    std::lock_guard lock(_inbox->mutex);
    if (_inbox->items.empty()) return;
    items.swap(_inbox->items);
  }
  for (auto& item : items) {
    if (_disconnectReported) break;
    if (std::holds_alternative<Inbox::PeerArrived>(item)) {
      if (_connected || _closed) continue;
      _connected = true;
      Connected();
    } else if (auto* message = std::get_if<std::vector<std::uint8_t>>(&item)) {
      if (_closed) continue;
      MessageReceived(std::move(*message));
    } else if (const auto* state = std::get_if<PeerState>(&item)) {
      if (_closed) continue;
      PeerStateHeard(*state);
    } else {
      const bool wasUp = !_closed;
      _closed = true;
      _disconnectReported = true;
      const auto& ended = std::get<Inbox::Ended>(item);
      if (!wasUp) continue;
      if (ended.peerLeft) {
        ReportPeerLeft(ended.reason);
      } else {
        Disconnected(ended.reason);
      }
    }
  }
  items.clear();
}

bool RelayPeerTransport::AskPeerState() {
  if (!IsConnected() || !_link) return false;
  _link->SendText(nlohmann::json{{"ask", "peerState"}}.dump());
  return true;
}

void RelayPeerTransport::Close() {
  if (_closed) return;
  _closed = true;
  _disconnectReported = true;  // the side that closes does not hear its own close
  if (_link) _link->Close();
}

}  // namespace vestrel::platform
