/*
 * Fills a countdown text on request and swaps it for an offline text as the game clock's
 * connectivity changes. The two concerns are separate: SetText may be called while offline and
 * only changes the hidden countdown.
 */
#include "game/ui/general/RefreshInText.h"

#include <fmt/format.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisedString.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

void RefreshInText::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_refreshText);
  map.Remap(_offlineText);
}

// Wire the texts before this is enabled, or call SetOnlineOfflineUI afterwards, since the current
// state is not applied here.
void RefreshInText::Setup(engine::Text* refreshText, engine::Text* offlineText) {
  _refreshText = refreshText;
  _offlineText = offlineText;
}

void RefreshInText::OnEnable() {
  TimeSystem::ConnectivityStatusUpdated.Add(this, [this] { SetOnlineOfflineUI(); });
  SetOnlineOfflineUI();
}

void RefreshInText::OnDisable() { TimeSystem::ConnectivityStatusUpdated.Remove(this); }

// Switches whole objects, so neither text may sit on this component's own object: hiding it would
// disable the component and drop the connectivity listener.
void RefreshInText::SetOnlineOfflineUI() {
  const bool online = TimeSystem::isOnline();
  if (_refreshText.get() != nullptr) _refreshText->gameObject().SetActive(online);
  if (_offlineText.get() != nullptr) _offlineText->gameObject().SetActive(!online);
}

std::string RefreshInText::Format(TimeSpan timeSpan) {
  if (timeSpan < TimeSpan{}) timeSpan = TimeSpan{};
  const std::string leadIn = LocalisedString(REFRESHES_IN_KEY).value().value_or(std::string(REFRESHES_IN_KEY));
  // The colour tag opened here is closed by colorEnd below; the lead-in stays outside it, in the
  // text's own colour.
  std::string text = leadIn + ColorPalette::turqoise() + " ";
  if (timeSpan.days() > 0) text += fmt::format("{}d ", timeSpan.days());
  text += fmt::format("{}:{}:{}", timeSpan.hours(), timeSpan.minutes(), timeSpan.seconds());
  text += ColorPalette::colorEnd();
  return text;
}

void RefreshInText::SetText(TimeSpan timeSpan) {
  if (_refreshText.get() != nullptr) _refreshText->SetText(Format(timeSpan));
}

void RefreshInText::RemoveText() {
  if (_refreshText.get() != nullptr) _refreshText->SetText({});
}

}  // namespace vestrel
