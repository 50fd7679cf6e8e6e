/*
 * Shows a hero's avatar and level in the image and text given to Setup, either of which may be
 * null.
 */
#include "game/ui/general/SimpleHeroDisplay.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/HeroSO.h"

namespace vestrel {

void SimpleHeroDisplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_image);
  map.Remap(_levelText);
}

void SimpleHeroDisplay::Setup(engine::Image* image, engine::Text* levelText) {
  _image = image;
  _levelText = levelText;
}

void SimpleHeroDisplay::SetUI(const HeroSO* heroSO, int level) {
  if (heroSO == nullptr) {
    spdlog::error("SimpleHeroDisplay '{}': no hero to show", gameObject().name());
    // Both parts are emptied before leaving, because a display that is used again would otherwise
    // keep showing the previous hero beside the logged error.
    if (_image) _image->SetTexturePath({});
    if (_levelText) _levelText->SetText({});
    return;
  }
  if (_image) _image->SetTexturePath(heroSO->avatarSprite());
  if (_levelText) _levelText->SetText(std::to_string(level));
}

}  // namespace vestrel
