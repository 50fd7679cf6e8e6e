#pragma once

#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

// The deck tab in the buildings showcase: "collection" (creatures), "collection:spells",
// "collection:counters", "collection:filter" (rare and legendary only, by level), "deck" (the deck
// editor with the panel slid down), "deck:expanded" and "deck:backs". A few extra cards are owned
// for the look. False when the screen is none of these.
bool BuildDeckShowcase(engine::GameObject* parent, const std::string& screen);

}  // namespace vestrel
