#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace vestrel {

// The duel lobby on sample records, for looking at it (--screen lobby, lobby-ranked): "lobby" is a
// private lobby with its code and both players, the opponent ready; "lobby-ranked" a ranked lobby
// still searching for the opponent. Nothing is sent or saved.
bool IsLobbyShowcaseName(std::string_view name);
void BuildLobbyShowcase(engine::Scene& scene, std::string_view name);

}  // namespace vestrel
