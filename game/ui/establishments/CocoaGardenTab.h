#pragma once

#include "engine/core/Ref.h"
#include "game/establishments/CocoaGardenGrowth.h"
#include "game/ui/establishments/EstablishmentFrame.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

// The cocoa garden's screen: how long it has grown (up to the level's cap), what it holds, and the
// collect button once a whole hour has grown.
class CocoaGardenTab : public EstablishmentFrame {
public:
  struct Parts {
    engine::Image* progressFill = nullptr;
    engine::Text* progressCaption = nullptr;
    engine::Button* collectButton = nullptr;
    engine::Text* lootText = nullptr;
  };
  void Setup(const EstablishmentFrame::Parts& frame, const Parts& parts);
  void SetNormalTabUI() override { SetTimeSensitiveUI(); }
  void SetTimeSensitiveUI() override;
  void CollectLoot();

protected:
  std::vector<TableLine> UpgradeTables() const override;

private:
  CocoaGardenGrowth _garden;
  engine::Ref<engine::Image> _progressFill;
  engine::Ref<engine::Text> _progressCaption;
  engine::Ref<engine::Button> _collectButton;
  engine::Ref<engine::Text> _lootText;
};

}  // namespace vestrel
