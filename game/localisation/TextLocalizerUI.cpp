/*
 * Shows a localised string in a text component and keeps it current when the language or amount
 * changes. Enabled localisers enter a shared list, which UpdateAll walks after LocalisationSystem
 * has changed its state. The list holds plain pointers and owns nothing, so each localiser has to
 * leave it before it goes away.
 */
#include "game/localisation/TextLocalizerUI.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisationSystem.h"

namespace vestrel {

namespace {
// Initial capacity only; the list can grow past it.
constexpr std::size_t ACTIVE_ROOM = 16;
}

void TextLocalizerUI::RemapReferences(const engine::CloneMap& map) { map.Remap(_textField); }

std::vector<TextLocalizerUI*>& TextLocalizerUI::ActiveList() {
  static std::vector<TextLocalizerUI*> list = [] {
    std::vector<TextLocalizerUI*> room;
    room.reserve(ACTIVE_ROOM);
    return room;
  }();
  return list;
}

const std::vector<TextLocalizerUI*>& TextLocalizerUI::activeTextLocUIs() { return ActiveList(); }

engine::Text* TextLocalizerUI::textField() const {
  if (engine::Text* text = _textField.get()) {
    return text;
  }
  return GetComponent<engine::Text>();
}

void TextLocalizerUI::SetTextField(engine::Text* textField) { _textField = textField; }

void TextLocalizerUI::SetLocalisedString(LocalisedString localisedString) {
  _localisedString = std::move(localisedString);
  UpdateText();
}

void TextLocalizerUI::UpdateText() {
  // The isInit test keeps a redraw from starting Init through GetLocalisedValue. With an empty
  // key, the component's present text stays.
  if (_localisedString.key().empty() || !LocalisationSystem::isInit()) {
    return;
  }
  engine::Text* text = textField();
  if (text == nullptr) {
    return;
  }
  text->SetText(_localisedString.value().value_or(std::string()));
}

void TextLocalizerUI::SetAmount(int amt) {
  _localisedString.SetAmount(amt);
  UpdateText();
}

void TextLocalizerUI::SetColor(const engine::Color& color) {
  if (engine::Text* text = textField()) {
    text->SetColor(color);
  }
}

void TextLocalizerUI::UpdateAll() {
  // Over a copy: a redraw that enables or disables another localiser must not upset the walk.
  const std::vector<TextLocalizerUI*> active = ActiveList();
  for (TextLocalizerUI* ui : active) {
    // Compares the pointer with the live list before using it, so a localiser removed by an
    // earlier redraw is skipped.
    if (std::find(ActiveList().begin(), ActiveList().end(), ui) != ActiveList().end()) {
      ui->UpdateText();
    }
  }
}

void TextLocalizerUI::OnEnable() {
  auto& list = ActiveList();
  if (std::find(list.begin(), list.end(), this) == list.end()) {
    list.push_back(this);
  }
  // UpdateAll passes over disabled localisers, so the text may be in an old language by now.
  UpdateText();
}

// Does nothing when already absent, so disabling and then destroying is fine.
void TextLocalizerUI::Leave() {
  auto& list = ActiveList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TextLocalizerUI::OnDisable() { Leave(); }

void TextLocalizerUI::OnDestroy() { Leave(); }

}  // namespace vestrel
