/*
 * Fills and animates one lobby panel from a player's record. SetUI writes the widgets and then
 * switches the panel on, SetReadyText drives the ready mark independently of that, and Hide
 * switches the panel's object off without clearing its contents. Widgets are held as references
 * and checked one by one, so a missing one leaves the rest working.
 */
#include "game/multiplayer/DuelPlayerDisplay.h"

#include <algorithm>
#include <array>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CombatNetworkData.h"
#include "game/cards/Utilities.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/SimpleHeroDisplay.h"

namespace vestrel {

// A clone starts with copies of the original's six references, and this passes them through the
// map; a reference added to Setup belongs here too.
void DuelPlayerDisplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_playerName);
  map.Remap(_powerText);
  map.Remap(_simpleHeroDisplay);
  map.Remap(_readyText);
  map.Remap(_rankIcon);
  map.Remap(_rankName);
}

void DuelPlayerDisplay::Setup(const References& references) {
  _playerName = references.playerName;
  _powerText = references.powerText;
  _simpleHeroDisplay = references.simpleHeroDisplay;
  _readyText = references.readyText;
  _rankIcon = references.rankIcon;
  _rankName = references.rankName;
}

engine::Color DuelPlayerDisplay::RankColor(int rank) {
  // With more stages than colours the tail would be null strings; with fewer stages this would not
  // compile.
  static const std::array<const char*, MultiplayerSettingsSO::RANKED_STAGES> colors{"#B0703A", "#C7CCD1", "#E5B932",
                                                                                    "#5FC9C0", "#8FD3FF"};
  // The result of currentRank is used as the index unchecked, so it has to lie between 0 and
  // RANKED_STAGES - 1.
  return HexColor(colors[static_cast<std::size_t>(MultiplayerSettingsSO::currentRank(rank))]);
}

void DuelPlayerDisplay::SetUI(const CombatNetworkData& record) {
  if (engine::Text* name = _playerName.get()) name->SetText(record.displayName());
  if (SimpleHeroDisplay* hero = _simpleHeroDisplay.get())
    hero->SetUI(SOLibrary::GetHeroSO(record.heroName()), record.heroLevel());
  // Power is worked out here from the record's cards.
  if (engine::Text* power = _powerText.get()) power->SetText(std::to_string(Utilities::GetPower(record.GetCardData())));
  if (engine::Image* icon = _rankIcon.get()) icon->SetColor(RankColor(record.rank()));
  if (TextLocalizerUI* rankName = _rankName.get()) {
    rankName->SetLocalisedString(MultiplayerSettingsSO::GetRankTextKey(record.rank()));
  }
  // Comes last, so the panel appears already filled.
  gameObject().SetActive(true);
}

void DuelPlayerDisplay::SetReadyText(bool state) {
  engine::GameObject* mark = _readyText.get();
  if (mark == nullptr) return;
  // Read before SetActive overwrites it: repeating true must not replay the sound or the shrink.
  const bool wasShown = mark->activeSelf();
  mark->SetActive(state);
  if (!state || wasShown) return;
  // Without a player the sound is skipped and the shrink still runs.
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Ready);
  engine::Transform& t = mark->transform();
  engine::Tweens& tweens = engine::Tweens::For(*this);
  tweens.Kill(mark);  // a shrink still running from an earlier showing
  // The mark goes from twice its width and height down to 1 in 0.2 seconds.
  t.SetLocalScale({READY_ANIMATION_SCALE, READY_ANIMATION_SCALE, 1.0f});
  tweens.Scale(t, 1.0f, READY_ANIMATION_DURATION);
}

void DuelPlayerDisplay::Hide() {
  // The panel may already be going with its scene.
  if (IsDestroyed() || gameObject().IsDestroyed()) {
    // Going on would switch an object that is already destroyed.
    spdlog::debug("DuelPlayerDisplay: hidden after its panel went");
    return;
  }
  gameObject().SetActive(false);
}

bool DuelPlayerDisplay::shown() const { return gameObject().activeSelf(); }

// Reads the mark's own switch, which Hide does not touch, so it can be true while the panel is
// hidden.
bool DuelPlayerDisplay::readyShown() const {
  const engine::GameObject* mark = _readyText.get();
  return mark != nullptr && mark->activeSelf();
}

}  // namespace vestrel
