/*
 * Applies a tab bar's selection and layout to one header. The owner passes in the text colour,
 * position and width, and missing background, text or rect references are skipped.
 */
#include "game/ui/general/Header.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace vestrel {

void Header::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_selectedBackground);
  map.Remap(_text);
}

void Header::Setup(engine::GameObject* selectedBackground, engine::Text* text) {
  _selectedBackground = selectedBackground;
  _text = text;
}

void Header::SetSelectedUI(bool selected, engine::Color textColor) {
  if (_selectedBackground.get() != nullptr) _selectedBackground->SetActive(selected);
  if (_text.get() != nullptr) _text->SetColor(textColor);
}

void Header::SetPositionAndSize(float xPos, float width) {
  engine::RectTransform* rect = gameObject().rectTransform();
  if (rect == nullptr) return;
  rect->SetLocalPosition({xPos, 0.0f, 0.0f});
  // Only the width changes; the height is kept, while the position above resets local y and z to
  // 0.
  rect->SetSizeDelta({width, rect->sizeDelta().y});
}

}  // namespace vestrel
