#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "game/establishments/WorkersProduction.h"
#include "game/ui/establishments/EstablishmentFrame.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class PurchaseButton;

// The forest's or the mine's screen: choose a time frame and hire (the purchase button takes the
// cocoa beans), then watch the countdown and the loot found so far, and collect when done.
class WorkersTab : public EstablishmentFrame {
public:
  struct Parts {
    engine::GameObject* hireView = nullptr;
    engine::GameObject* collectView = nullptr;
    std::array<engine::Button*, 4> timeFrames{};
    std::array<engine::Text*, 4> timeFrameTexts{};
    PurchaseButton* hireButton = nullptr;
    engine::Image* progressFill = nullptr;
    engine::Text* progressCaption = nullptr;
    engine::Button* collectButton = nullptr;
    engine::Text* lootText = nullptr;
  };

  explicit WorkersTab(WorkersSite site = WorkersSite::Forest) : _work(site) {}
  void SetSite(WorkersSite site) { _work = WorkersProduction(site); }
  void Setup(const EstablishmentFrame::Parts& frame, const Parts& parts);

  void SetNormalTabUI() override;
  void SetTimeSensitiveUI() override;
  void SelectTimeFrame(int index);
  void HireWorkers();
  void CollectLoot();

protected:
  std::vector<TableLine> UpgradeTables() const override;
  void AfterUpgrade() override { SetTimeFramesUI(); }

private:
  void SetTimeFramesUI();
  void SetHireWorkersButtonUI();

  WorkersProduction _work;
  engine::Ref<engine::GameObject> _hireView;
  engine::Ref<engine::GameObject> _collectView;
  std::array<engine::Ref<engine::Button>, 4> _timeFrames;
  std::array<engine::Ref<engine::Text>, 4> _timeFrameTexts;
  engine::Ref<PurchaseButton> _hireButton;
  engine::Ref<engine::Image> _progressFill;
  engine::Ref<engine::Text> _progressCaption;
  engine::Ref<engine::Button> _collectButton;
  engine::Ref<engine::Text> _lootText;
};

}  // namespace vestrel
