/*
 * Shows a rank as a localised name and an icon, both looked up in MultiplayerSettingsSO, and can
 * add its own reveal to a sequence the caller owns. Setup has to supply the parts first; a part
 * that is missing or gone is skipped.
 */
#include "game/multiplayer/RankDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"

namespace vestrel {

void RankDisplay::Setup(TextLocalizerUI* rankText, engine::Image* rankIcon) {
  _rankText = rankText;
  _rankIcon = rankIcon;
}

void RankDisplay::SetUI(int rank) {
  _rank = rank;
  if (TextLocalizerUI* text = _rankText.get()) text->SetLocalisedString(LocalisedString(MultiplayerSettingsSO::GetRankTextKey(rank)));
  if (engine::Image* icon = _rankIcon.get()) icon->SetTexturePath(MultiplayerSettingsSO::GetRankIcon(rank));
}

void RankDisplay::ShowRankUpAnimation(engine::Sequence& sequence) {
  // Callers hide the badge until its reveal, so it is switched on here, before its parts are
  // prepared.
  gameObject().SetActive(true);
  engine::Tweens& tweens = engine::Tweens::For(*this);
  TextLocalizerUI* localizer = _rankText.get();
  engine::Text* text = localizer != nullptr ? localizer->textField() : nullptr;
  if (text != nullptr) {
    // Taken before the text is cleared, because it is the alpha the fade ends at.
    const float alpha = text->color().a;
    engine::Color clear = text->color();
    clear.a = 0.0f;
    text->SetColor(clear);
    engine::Ref<engine::Text> ref(text);
    sequence.Append(tweens
                        .TweenAlpha([ref] { return ref ? ref->color() : engine::Color{}; },
                                    [ref](engine::Color c) { if (engine::Text* t = ref.get()) t->SetColor(c); }, alpha,
                                    COLOR_ANIM_DURATION)
                        .SetLink(&text->gameObject()));
  }
  if (engine::Image* icon = _rankIcon.get()) {
    // The scale is zeroed now, not when the icon's tween begins. Otherwise the icon would stand at
    // full size during the 0.5 s text fade. The whole reveal adds 0.8 s to the sequence.
    icon->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    sequence.Append(tweens.Scale(icon->transform(), 1.0f, SCALE_ANIM_DURATION).SetEase(engine::Ease::OutBack));
  }
}

}  // namespace vestrel
