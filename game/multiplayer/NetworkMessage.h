#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vestrel {

// One frame of the two-peer layer: a type byte, then the type's fields in the duel's wire values
// (DuelByteWriter). The transport keeps message boundaries, so a frame carries no length of its own.
struct NetworkMessage {
  enum class Type : std::uint8_t {
    Hello = 1,      // client to host: the protocol version
    Welcome = 2,    // host to client: the protocol version and the client's id
    Spawn = 3,      // host: an object, its template, owner, scene binding and every value it holds
    Despawn = 4,    // host: the object is gone
    Value = 5,      // host: one replicated value of an object, its new bytes
    Rpc = 6,        // either: a remote call on an object, its argument bytes
    LoadScene = 7,  // host: both peers load this scene
    Ping = 8,
    Pong = 9,
    Abort = 10,     // either: the sender ends the duel's link as broken (the reason), not as leaving
  };

  // A replicated value as it travels inside a spawn.
  struct ValueBytes {
    std::uint32_t valueId = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const ValueBytes&) const = default;
  };

  static constexpr std::uint32_t MAX_NAME_UNITS = 64;
  static constexpr std::uint32_t MAX_VALUES = 32;

  Type type = Type::Ping;
  std::uint32_t objectId = 0;
  // Hello and Welcome: the protocol version; Value: the value id; Rpc: the call id.
  std::uint32_t id = 0;
  // Welcome: the client's id; Spawn: the owner's.
  std::uint32_t clientId = 0;
  bool destroyWithScene = false;
  // Spawn: the template; LoadScene: the scene; Abort: the reason.
  std::string name;
  std::vector<ValueBytes> values;
  // Value and Rpc: what follows the header, up to the end of the frame.
  std::vector<std::uint8_t> payload;

  bool operator==(const NetworkMessage&) const = default;

  std::vector<std::uint8_t> Encode() const;
  // The frame or none, with the reason in error: unknown types, cut or oversized fields, trailing
  // bytes, more values than MAX_VALUES.
  static std::optional<NetworkMessage> Decode(std::span<const std::uint8_t> bytes, std::string* error);
  static const char* TypeName(Type type);
};

}  // namespace vestrel
