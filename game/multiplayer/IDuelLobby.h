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
  // Ends the duel's link after a lobby was left from its screen, so a peer that comes late finds
  // nobody instead of a lobby screen that opens again. Nothing when there is no link.
  virtual void EndLink() {}

  // This device lost the duel connection.
  engine::Event<> OnDisconnect;
  // The other player left.
  engine::Event<> OnOtherPlayerDisconnect;
};

}  // namespace vestrel
