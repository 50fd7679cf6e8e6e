#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class HeroDisplay;
class HeroEditor;
class HeroInDeckSelectionDisplay;

// Object names a script or test can find and press.
inline constexpr const char* DECK_HERO_POPUP = "Deck Hero Popup";
inline constexpr const char* DECK_HERO_DYNAMIC_BUTTON = "Follow Selected Hero";
inline constexpr const char* HERO_SCREEN = "Hero Screen";
inline constexpr const char* HERO_BADGE = "Hero Badge";

// The deck hero popup on its own canvas, hidden until the deck editor opens it with
// HeroInDeckSelectionDisplay::Open(deckNr, heroInDeckUpdated).
HeroInDeckSelectionDisplay* BuildHeroInDeckPopup(engine::Scene& scene);

// The hero screen on its own canvas, hidden until ShowOrHide opens it; it finds the scene's palace
// (when there is one) to refresh its requirements on closing.
HeroEditor* BuildHeroEditor(engine::Scene& scene);

// The profile badge at the top of the map tab; a tap on it opens the hero screen.
HeroDisplay* BuildHeroBadge(engine::GameObject* mapTab, HeroEditor* heroEditor);

}  // namespace vestrel
