#pragma once

#include <functional>

namespace engine {
class Scene;
}

namespace vestrel {

class FadePanel;
class IDuelLobby;
class InputBlocker;
class LobbyManager;
class NetworkLayer;
class RealtimeDuelDisplay;

namespace platform {
class IDeviceServices;
}

// The home scene's part of a realtime duel: the duel tab's handshake (RealtimeDuelDisplay, one per
// scene) with the lobby screen it draws on, the player object template of the layer (this device's record built
// from the save), and the lobby manager's connected event redrawing the lobby.
class DuelHomeParts {
 public:
  struct Services {
    NetworkLayer* layer = nullptr;
    IDuelLobby* lobby = nullptr;
    LobbyManager* lobbyManager = nullptr;
    InputBlocker* inputBlocker = nullptr;
    FadePanel* fadePanel = nullptr;
    platform::IDeviceServices* device = nullptr;  // the copy button's clipboard
    // The deck picker's choice (the ranked picker's in a ranked match); none: deck 1.
    std::function<int(bool ranked)> selectedDeckNr;
    // The duel tab's screen, set up with its menu: it gains the link and the lobby screen. None:
    // a screen without a menu is made.
    RealtimeDuelDisplay* display = nullptr;
  };

  // Null (nothing built) without a layer.
  static RealtimeDuelDisplay* Build(engine::Scene& scene, const Services& services);
};

}  // namespace vestrel
