#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace vestrel {

inline constexpr const char* CARD_FACES_SCENE_NAME = "CardFaces";

// A look at the card faces at phone size: every display mode and the marks a card can carry
// (stats in their colours, level stars, locked grey, highlights, badges, the darkening overlay),
// and the shared card and hero displays. It works on the loaded profile in memory, with saving
// switched off, so nothing it changes is kept.
void BuildCardFacesScene(engine::Scene& scene);
void RegisterCardFacesScene(engine::SceneManager& scenes);

}  // namespace vestrel
