#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "game/multiplayer/LobbyDisplay.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class DuelPlayerDisplay;
class JoinLobbyErrorIcon;

// The duel lobby's screen built in code, hidden until a record arrives, and the join error mark.
class LobbyScreen {
 public:
  static constexpr int SORTING_ORDER = 40;

  // What the screen's buttons do (the duel tab's operations); an empty one does nothing.
  struct Actions {
    std::function<void()> ready;
    std::function<void()> leave;
    std::function<void()> copyCode;
  };

  // Its own canvas in the scene, the LobbyDisplay on it reading sources (by default the duel tab's
  // and the lobby manager's instances).
  static LobbyDisplay* Build(engine::Scene& scene, const Actions& actions);
  static LobbyDisplay* Build(engine::Scene& scene, const Actions& actions, LobbyDisplay::Sources sources);
  // The error mark under parent at position (anchored at the parent's centre), inactive.
  static JoinLobbyErrorIcon* BuildJoinErrorIcon(engine::GameObject* parent, engine::Vector2 position);
  // One player's panel under parent.
  static DuelPlayerDisplay* BuildPlayerPanel(engine::GameObject* parent, const char* name, engine::Vector2 position);
};

}  // namespace vestrel
