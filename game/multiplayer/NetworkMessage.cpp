/*
 * Turns frames into bytes and back. Encode and Decode mirror each other field by field, so a
 * change to one type's layout has to be made in both, and with it the protocol version the peers
 * compare. Encode checks no limits; Decode enforces them and returns either a complete frame or a
 * reason for refusing it.
 */
#include "game/multiplayer/NetworkMessage.h"

#include <string>

#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/DuelByteWriter.h"

namespace vestrel {

const char* NetworkMessage::TypeName(Type type) {
  switch (type) {
    case Type::Hello: return "hello";
    case Type::Welcome: return "welcome";
    case Type::Spawn: return "spawn";
    case Type::Despawn: return "despawn";
    case Type::Value: return "value";
    case Type::Rpc: return "rpc";
    case Type::LoadScene: return "load-scene";
    case Type::Ping: return "ping";
    case Type::Pong: return "pong";
    case Type::Abort: return "abort";
  }
  return "?";
}

std::vector<std::uint8_t> NetworkMessage::Encode() const {
  DuelByteWriter out;
  // The enum is one byte wide, so its own storage serves as the frame's first byte.
  out.WriteBytes(std::span<const std::uint8_t>{reinterpret_cast<const std::uint8_t*>(&type), 1});
  switch (type) {
    case Type::Hello: out.WriteUInt32(id); break;
    case Type::Welcome:
      out.WriteUInt32(id);
      out.WriteUInt32(clientId);
      break;
    // The receiver refuses more than 32 values or a name beyond 64 units, so senders have to stay
    // within both.
    case Type::Spawn:
      out.WriteUInt32(objectId);
      out.WriteText(name);
      out.WriteUInt32(clientId);
      out.WriteBool(destroyWithScene);
      out.WriteUInt32(static_cast<std::uint32_t>(values.size()));
      for (const ValueBytes& value : values) {
        out.WriteUInt32(value.valueId);
        out.WriteUInt32(static_cast<std::uint32_t>(value.bytes.size()));
        out.WriteBytes(value.bytes);
      }
      break;
    case Type::Despawn: out.WriteUInt32(objectId); break;
    case Type::Value:
    case Type::Rpc:
      out.WriteUInt32(objectId);
      out.WriteUInt32(id);
      // No length is written: the payload runs to the end of the frame and must stay the last
      // field.
      out.WriteBytes(payload);
      break;
    case Type::LoadScene:
    case Type::Abort: out.WriteText(name); break;
    case Type::Ping:
    case Type::Pong: break;
  }
  return out.Take();
}

std::optional<NetworkMessage> NetworkMessage::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  const auto refuse = [error](std::string reason) -> std::optional<NetworkMessage> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (bytes.empty()) return refuse("an empty frame");
  const std::uint8_t type = bytes[0];
  // This range check relies on the type numbers running without gaps from Hello to Abort; a type
  // added after Abort needs the upper bound moved.
  if (type < static_cast<std::uint8_t>(Type::Hello) || type > static_cast<std::uint8_t>(Type::Abort)) {
    return refuse("unknown frame type " + std::to_string(type));
  }
  NetworkMessage message;
  message.type = static_cast<Type>(type);
  DuelByteReader in(bytes.subspan(1));
  switch (message.type) {
    // The fallbacks only let the code run on after a failed read; the check behind the switch then
    // refuses the whole frame.
    case Type::Hello: message.id = in.ReadUInt32().value_or(0); break;
    case Type::Welcome:
      message.id = in.ReadUInt32().value_or(0);
      message.clientId = in.ReadUInt32().value_or(0);
      break;
    case Type::Spawn: {
      message.objectId = in.ReadUInt32().value_or(0);
      message.name = in.ReadText(MAX_NAME_UNITS).value_or("");
      message.clientId = in.ReadUInt32().value_or(0);
      message.destroyWithScene = in.ReadBool().value_or(false);
      const std::uint32_t count = in.ReadUInt32().value_or(0);
      // Failing the reader also stops the loop below: a count of 33 reads no values, so a huge
      // count cannot make the list grow.
      if (count > MAX_VALUES) in.Fail("a spawn with " + std::to_string(count) + " values");
      for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
        ValueBytes value;
        value.valueId = in.ReadUInt32().value_or(0);
        const std::uint32_t length = in.ReadUInt32().value_or(0);
        value.bytes = in.ReadBytes(length).value_or(std::vector<std::uint8_t>{});
        message.values.push_back(std::move(value));
      }
      break;
    }
    case Type::Despawn: message.objectId = in.ReadUInt32().value_or(0); break;
    case Type::Value:
    case Type::Rpc:
      message.objectId = in.ReadUInt32().value_or(0);
      message.id = in.ReadUInt32().value_or(0);
      message.payload = in.ReadRest();
      break;
    case Type::LoadScene:
    case Type::Abort: message.name = in.ReadText(MAX_NAME_UNITS).value_or(""); break;
    case Type::Ping:
    case Type::Pong: break;
  }
  // Checked before the leftover bytes, so that a failed read is reported by its own cause.
  if (in.failed()) return refuse(std::string("a bad ") + TypeName(message.type) + " frame: " + in.failure());
  // A ping followed by one extra byte is refused as "a ping frame with 1 bytes too many".
  if (!in.atEnd()) {
    return refuse(std::string("a ") + TypeName(message.type) + " frame with " + std::to_string(in.remaining()) +
                  " bytes too many");
  }
  return message;
}

}  // namespace vestrel
