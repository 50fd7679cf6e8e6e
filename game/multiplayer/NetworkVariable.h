#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/events/Event.h"
#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkObject.h"

namespace vestrel {

// A value of a networked object that both peers read and only the host writes. The host's writes
// and MarkDirty send it; the spawn carries it, so a peer sees the value the host held at once.
// Changed(previous, new) follows every write on the host and every arrival on the other peer.
// Lives as long as the object (a member of the object's behaviour).
template <class T>
class NetworkVariable {
public:
  using Encoder = std::function<void(DuelByteWriter&, const T&)>;
  // Reads one value; a refusal is set on the reader.
  using Decoder = std::function<std::optional<T>(DuelByteReader&)>;

  NetworkVariable(NetworkObject& object, std::uint32_t valueId, T initial, Encoder encode, Decoder decode)
      : _object(object), _valueId(valueId), _value(std::move(initial)), _encode(std::move(encode)),
        _decode(std::move(decode)) {
    NetworkObject::ValueSlot slot;
    slot.encode = [this] {
      DuelByteWriter out;
      _encode(out, _value);
      return out.Take();
    };
    slot.apply = [this](std::span<const std::uint8_t> bytes, bool raise, std::string& error) {
      DuelByteReader in(bytes);
      std::optional<T> value = _decode(in);
      if (!value || in.failed() || !in.atEnd()) {
        error = in.failed() ? in.failure() : "the value has bytes after it";
        return false;
      }
      T previous = std::exchange(_value, std::move(*value));
      if (raise) Changed.Invoke(previous, _value);
      return true;
    };
    _object.AddValue(_valueId, std::move(slot));
  }
  NetworkVariable(const NetworkVariable&) = delete;
  NetworkVariable& operator=(const NetworkVariable&) = delete;

  const T& value() const { return _value; }

  // Host only: a client's write is refused (logged), so the host's value stays the one both hold.
  bool Set(T value) {
    if (!_object.layer().isServer()) {
      spdlog::error("NetworkVariable {} of object {}: only the host writes it; refused", _valueId,
                    _object.networkObjectId());
      return false;
    }
    T previous = std::exchange(_value, std::move(value));
    Changed.Invoke(previous, _value);
    _object.MarkDirty(_valueId);
    return true;
  }
  void MarkDirty() { _object.MarkDirty(_valueId); }

  engine::Event<const T&, const T&> Changed;

private:
  NetworkObject& _object;
  std::uint32_t _valueId;
  T _value;
  Encoder _encode;
  Decoder _decode;
};

}  // namespace vestrel
