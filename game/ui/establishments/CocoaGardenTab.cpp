/*
 * Binds the garden's growth model to the shared establishment frame. Refresh, run on each clock
 * tick and after collecting, gives the progress that drives the bar, caption and button.
 */
#include "game/ui/establishments/CocoaGardenTab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/establishments/LootText.h"

namespace vestrel {

using T = EstablishmentTables;

void CocoaGardenTab::Setup(const EstablishmentFrame::Parts& frame, const Parts& parts) {
  SetupFrame(Building::CocoaGarden, frame);
  _progressFill = parts.progressFill;
  _progressCaption = parts.progressCaption;
  _collectButton = parts.collectButton;
  _lootText = parts.lootText;
}

// The last flag marks a percentage, so only the beverage chance is printed with a percent sign.
std::vector<EstablishmentFrame::TableLine> CocoaGardenTab::UpgradeTables() const {
  return {{"id_max_duration", &T::MAX_DURATION, false},
          {"id_cocoa_per_hour", &T::COCOA_PER_HOUR, false},
          {"id_beverage_chance", &T::BEVERAGE_CHANCE, true}};
}

void CocoaGardenTab::SetTimeSensitiveUI() {
  // Refresh comes first, so that the loot text below is read from the updated garden.
  const WorkProgress progress = _garden.Refresh();
  if (engine::Image* fill = _progressFill.get()) fill->SetFillAmount(progress.fill);
  if (engine::Text* caption = _progressCaption.get()) caption->SetText(WorkProgress::Caption(progress.shown));
  if (engine::Button* collect = _collectButton.get()) collect->SetInteractable(progress.collectable);
  if (engine::Text* loot = _lootText.get()) loot->SetText(LootText::Of(_garden.lootFound()));
}

// Redraws after the hand-over, so the bar, button and loot text show the garden as collecting left
// it. An empty harvest is dropped inside HandOver.
void CocoaGardenTab::CollectLoot() {
  const auto loot = _garden.Collect();
  HandOver(loot);
  SetTimeSensitiveUI();
}

}  // namespace vestrel
