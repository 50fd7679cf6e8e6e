#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace vestrel {

class DeckSelectionDisplay;
class DeckSelector;
class ItemBox;
class LocalisedString;
class RewardsPreview;
class TextButton;
class TextLocalizerUI;

// The pieces the campaign map, the temple and the ruins screens are drawn with, in the home scene's
// reference size (1080 × 1920) and palette.
class ModeViews {
public:
  static const engine::Color PANEL;
  static const engine::Color INK;
  static const engine::Color DARK;
  static const engine::Color ACCENT;
  static const engine::Color GREEN;
  static const engine::Color GOLD;
  static const engine::Color LOCKED;

  static engine::GameObject* Place(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size);
  static engine::GameObject* Stretched(engine::GameObject* parent, const std::string& name);
  static engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycast = false);
  static engine::Image* Picture(engine::GameObject* object, const std::string& path, bool preserveAspect = true);
  static engine::Text* Label(engine::GameObject* object, float size, engine::Color color,
                             engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
  static TextLocalizerUI* Localised(engine::GameObject* object, const LocalisedString& key, float size, engine::Color color,
                                    engine::HorizontalAlignment align = engine::HorizontalAlignment::Center);
  // A plain button over an image of that colour; the action may be empty.
  static engine::Button* MakeButton(engine::GameObject* object, engine::Color color, std::function<void()> action);
  static TextButton* MakeTextButton(engine::GameObject* parent, const std::string& name, const LocalisedString& caption,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                    engine::Color color, std::function<void()> action);
  static ItemBox* MakeItemBox(engine::GameObject* parent, const std::string& name, engine::Vector2 position, float size,
                              bool allowZero = false);
  // A row of `count` item boxes under parent, filled by a rewards preview in one line.
  static RewardsPreview* MakeRewardsRow(engine::GameObject* parent, int count, float boxSize);
  // A deck picker button (name of the picked deck) that opens the deck list; remembered under uniqueId.
  static DeckSelector* MakeDeckPicker(engine::GameObject* parent, engine::Vector2 position, const std::string& uniqueId,
                                      DeckSelectionDisplay* deckList);
  // A horizontal filled bar: the returned image's fill is the share.
  static engine::Image* MakeBar(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size);
};

}  // namespace vestrel
