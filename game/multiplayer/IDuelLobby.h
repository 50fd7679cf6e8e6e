#pragma once

#include <functional>
#include <string>

#include "engine/events/Event.h"

namespace vestrel {

// What the duel's screens and battle need of the lobby that arranged the duel: its two lost-link
// events and the leave. The lobby manager provides it; tests use one over a bare link.
class IDuelLobby {
public:
  virtual ~IDuelLobby() = default;

  // Leaves the lobby; done runs on the main thread with the failure, empty when it went well.
  virtual void LeaveLobby(std::function<void(const std::string& failure)> done) = 0;

  // This device lost the duel connection.
  engine::Event<> OnDisconnect;
  // The other player left.
  engine::Event<> OnOtherPlayerDisconnect;
};

}  // namespace vestrel
