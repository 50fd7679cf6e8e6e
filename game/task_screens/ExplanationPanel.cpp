/*
 * Shows a popup with a text chosen by localisation key, and hides either its inner box or the
 * whole popup.
 */
#include "game/task_screens/ExplanationPanel.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"

namespace vestrel {

void ExplanationPanel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_UI);
  map.Remap(_text);
}

void ExplanationPanel::SetupPanel(engine::GameObject* ui, TextLocalizerUI* text) {
  _UI = ui;
  _text = text;
}

void ExplanationPanel::Show(const std::string& explanationKey) {
  if (_text.get() != nullptr) _text->SetLocalisedString(LocalisedString(explanationKey));
  gameObject().SetActive(true);
  // HideUI switches off only the box, so showing the popup's own object would not bring it back.
  if (_UI.get() != nullptr) _UI->SetActive(true);
}

void ExplanationPanel::HideUI() {
  if (_UI.get() != nullptr) _UI->SetActive(false);
}

void ExplanationPanel::Hide() { gameObject().SetActive(false); }

}  // namespace vestrel
