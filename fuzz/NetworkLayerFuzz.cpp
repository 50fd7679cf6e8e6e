// The two-peer layer takes whole frames from the other device: any bytes must decode or be
// refused, a frame that decoded must encode back to the same bytes, and a layer fed any frames
// (as host or as client) must end the link or go on, never crash.
// Input: a role byte (even: the frames reach a host, odd: a client), then frames, each a length
// byte and that many bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <spdlog/spdlog.h>

#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkMessage.h"
#include "game/multiplayer/NetworkVariable.h"
#include "platform/online/LoopbackPeerTransport.h"

namespace {

// A player object with a value and calls of both kinds, each reading what a real one reads.
struct Probe : vestrel::NetworkBehaviour {
  explicit Probe(vestrel::NetworkObject& object)
      : value(object, 1, 0, [](vestrel::DuelByteWriter& out, const int& v) { out.WritePackedInt(v); },
              [](vestrel::DuelByteReader& in) { return in.ReadPackedInt(); }) {
    object.RegisterRpc(10, vestrel::RpcTarget::Host, [](vestrel::DuelByteReader& in) {
      (void)in.ReadPackedInt();
      (void)in.ReadBool();
    });
    object.RegisterRpc(11, vestrel::RpcTarget::NotMe, [](vestrel::DuelByteReader& in) { (void)in.ReadText(32); });
  }
  vestrel::NetworkVariable<int> value;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data, size);
  std::string error;
  if (const auto message = vestrel::NetworkMessage::Decode(bytes.subspan(1), &error)) {
    const std::vector<std::uint8_t> again = message->Encode();
    if (again.size() != size - 1 || !std::equal(again.begin(), again.end(), data + 1)) __builtin_trap();
  }

  const bool toHost = (data[0] & 1) == 0;
  auto [a, b] = vestrel::platform::LoopbackPeerTransport::MakePair();
  std::shared_ptr<vestrel::platform::LoopbackPeerTransport> own(std::move(a));
  std::shared_ptr<vestrel::platform::LoopbackPeerTransport> peer(std::move(b));
  vestrel::NetworkLayer layer(nullptr);
  layer.RegisterTemplate("P", [](vestrel::NetworkObject& object) { object.SetBehaviour(std::make_unique<Probe>(object)); });
  layer.SetPlayerObjectTemplate("P");
  if (toHost) {
    layer.StartHost(own);
  } else {
    layer.StartClient(own);
  }
  std::size_t at = 1;
  while (at < size && layer.isListening()) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    peer->Send(bytes.subspan(at + 1, length));
    at += 1 + length;
    layer.Poll();
    peer->Poll();
  }
  layer.Shutdown();
  return 0;
}
