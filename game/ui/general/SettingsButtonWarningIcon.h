#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace vestrel {

// The mark on the settings button that asks a player who has come far to link an account.
class SettingsButtonWarningIcon : public engine::Component {
public:
  // Campaign levels cleared above which an unlinked account is marked.
  static constexpr int MIN_CAMPAIGN_LEVELS_CLEARED = 10;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<SettingsButtonWarningIcon>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Image* image);
  // Re-evaluates the mark; the settings screen calls it whenever it redraws its account part.
  void SetUI();
  static bool ShouldWarn(bool accountIsLinked, int campaignLevelsCleared);

protected:
  void Start() override;

private:
  engine::Ref<engine::Image> _image;
};

}  // namespace vestrel
