#include "game/ui/general/OfflineText.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

void OfflineText::RemapReferences(const engine::CloneMap& map) { map.Remap(_text); }

void OfflineText::Setup(engine::Text* text) {
  _text = text;
  if (isActiveAndEnabled()) ShowText();
}

void OfflineText::OnEnable() {
  TimeSystem::ConnectivityStatusUpdated.Remove(this);
  TimeSystem::ConnectivityStatusUpdated.Add(this, [this] { ShowText(); });
  ShowText();
}

void OfflineText::OnDisable() { TimeSystem::ConnectivityStatusUpdated.Remove(this); }

// The text's own element, not its object: the text may sit on this component's object.
void OfflineText::ShowText() {
  if (_text.get() != nullptr) _text->SetEnabled(!TimeSystem::isOnline());
}

}  // namespace vestrel
