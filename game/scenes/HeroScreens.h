#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class HeroInDeckSelectionDisplay;

// Object names a script or test can find and press.
inline constexpr const char* DECK_HERO_POPUP = "Deck Hero Popup";
inline constexpr const char* DECK_HERO_DYNAMIC_BUTTON = "Follow Selected Hero";

// The deck hero popup on its own canvas, hidden until the deck editor opens it with
// HeroInDeckSelectionDisplay::Open(deckNr, heroInDeckUpdated).
HeroInDeckSelectionDisplay* BuildHeroInDeckPopup(engine::Scene& scene);

}  // namespace vestrel
