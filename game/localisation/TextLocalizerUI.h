#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/localisation/LocalisedString.h"

namespace engine {
class Text;
}

namespace vestrel {

// Shows a localised text in a text element and redraws it whenever the language changes. With no
// text element set it writes the one on its own object.
class TextLocalizerUI : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextLocalizerUI>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Text* textField() const;
  void SetTextField(engine::Text* textField);

  const LocalisedString& localisedString() const { return _localisedString; }
  // Stores the string and redraws.
  void SetLocalisedString(LocalisedString localisedString);

  // Writes the string's text (empty when the language has none); nothing while the key is empty
  // or the table is not loaded yet.
  void UpdateText();
  void SetAmount(int amt);
  void SetColor(const engine::Color& color);

  // Redraws every enabled instance, in the order they were enabled.
  static void UpdateAll();
  // The enabled instances.
  static const std::vector<TextLocalizerUI*>& activeTextLocUIs();

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  static std::vector<TextLocalizerUI*>& ActiveList();
  void Leave();

  engine::Ref<engine::Text> _textField;
  LocalisedString _localisedString;
};

}  // namespace vestrel
