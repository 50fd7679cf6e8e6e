/*
 * Plays one gain and then removes it. Show writes the amount and icon, then starts two fades and a
 * move of equal length, and the end of the move destroys the object. The references come from
 * Setup, or from a prototype's copy once RemapReferences has pointed them at the copied parts.
 */
#include "game/ui/general/ResourceGainedAnimation.h"

#include <fmt/format.h>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/items/ItemSO.h"

namespace vestrel {

void ResourceGainedAnimation::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_parent);
  map.Remap(_text);
  map.Remap(_icon);
}

void ResourceGainedAnimation::Setup(engine::GameObject* parent, engine::Text* text, engine::Image* icon) {
  _parent = parent;
  _text = text;
  _icon = icon;
}

void ResourceGainedAnimation::Show(int amount, const ItemSO* itemSO) {
  if (_text.get() != nullptr) {
    // Built with fmt: g++ 12 at -O3 warns falsely (restrict) on "+" + std::to_string.
    _text->SetText(fmt::format("+{}", amount));
    engine::UITweens::Fade(*_text, 0.0f, ANIM_DURATION).SetEase(engine::Ease::OutSine);
  }
  if (_icon.get() != nullptr) {
    if (itemSO != nullptr) _icon->SetTexturePath(itemSO->icon());
    engine::UITweens::Fade(*_icon, 0.0f, ANIM_DURATION).SetEase(engine::Ease::OutSine);
  }
  // With no parent set, the component's own object moves: 50 units down in local space, from y -30
  // to y -80.
  engine::GameObject* moving = _parent.get() != nullptr ? _parent.get() : &gameObject();
  moving->transform().SetLocalPosition(START_POS);
  engine::GameObject* self = &gameObject();
  // This destroys the object holding the component, even when the part that moved is a different
  // one.
  engine::Tweens::For(*this).Move(moving->transform(), END_POS, ANIM_DURATION).OnComplete([self] {
    engine::GameObject::Destroy(self);
  });
}

}  // namespace vestrel
