/*
 * Runs a work site's screen in two states decided by _work.hoursHired(): at zero or below the hire
 * view shows, above zero the collect view. HireWorkers and CollectLoot each change _work and then
 * call SetNormalTabUI, which chooses the view again. While work is under way, SetTimeSensitiveUI
 * refreshes it and draws the fill, caption, collect button and loot. The site has to be chosen
 * before Setup, which derives the building from it.
 */
#include "game/ui/establishments/WorkersTab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/ui/establishments/BuildingsUi.h"
#include "game/ui/establishments/LootText.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

using T = EstablishmentTables;

void WorkersTab::Setup(const EstablishmentFrame::Parts& frame, const Parts& parts) {
  // Any site other than Forest counts as the mine here, and UpgradeTables makes the same split.
  SetupFrame(_work.site() == WorkersSite::Forest ? Building::Forest : Building::Mine, frame);
  _hireView = parts.hireView;
  _collectView = parts.collectView;
  for (std::size_t i = 0; i < _timeFrames.size(); ++i) {
    _timeFrames[i] = parts.timeFrames[i];
    _timeFrameTexts[i] = parts.timeFrameTexts[i];
  }
  _hireButton = parts.hireButton;
  _progressFill = parts.progressFill;
  _progressCaption = parts.progressCaption;
  _collectButton = parts.collectButton;
  _lootText = parts.lootText;
  if (PurchaseButton* hire = _hireButton.get()) hire->OnPurchaseClicked = [this] { HireWorkers(); };
}

// Both sites start with the time frame row, then list two hourly yields and one chance; only the
// chance row has its flag set.
std::vector<EstablishmentFrame::TableLine> WorkersTab::UpgradeTables() const {
  if (_work.site() == WorkersSite::Forest) {
    return {{"id_time_frames_unlocked", &T::TIMEFRAMES_UNLOCKED, false},
            {"id_wood_per_hour", &T::WOOD_PER_HOUR, false},
            {"id_feathers_per_hour", &T::FEATHER_PER_HOUR, false},
            {"id_torch_chance", &T::TORCH_CHANCE, true}};
  }
  return {{"id_time_frames_unlocked", &T::TIMEFRAMES_UNLOCKED, false},
          {"id_stone_per_hour", &T::STONE_PER_HOUR, false},
          {"id_gold_per_hour", &T::GOLD_PER_HOUR, false},
          {"id_fragment_chance", &T::FRAGMENT_CHANCE, true}};
}

void WorkersTab::SetNormalTabUI() {
  const bool idle = _work.hoursHired() <= 0;
  // The two views get opposite states from one flag, so they are never both switched on here.
  if (engine::GameObject* view = _hireView.get()) view->SetActive(idle);
  if (engine::GameObject* view = _collectView.get()) view->SetActive(!idle);
  if (idle) {
    SetTimeFramesUI();
    SetHireWorkersButtonUI();
  } else {
    // Draws the progress at once, so the view does not open with old values until the next timed
    // call.
    SetTimeSensitiveUI();
  }
}

void WorkersTab::SetTimeFramesUI() {
  for (std::size_t i = 0; i < _timeFrames.size(); ++i) {
    const int index = static_cast<int>(i);
    const bool locked = _work.IsTimeFrameLocked(index);
    const bool selected = index == _work.selectedTimeFrame();
    if (engine::Button* button = _timeFrames[i].get()) {
      button->SetInteractable(!locked);
      if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        // Selected is tested before locked, so a frame that is both gets the orange colour, though
        // its button stays disabled.
        image->SetColor(selected ? ColorPalette::orangeColor() : (locked ? engine::Color{0.25f, 0.27f, 0.3f, 1.0f}
                                                                            : engine::Color{0.28f, 0.42f, 0.5f, 1.0f}));
      }
    }
    if (engine::Text* text = _timeFrameTexts[i].get()) {
      // The button's index is also the index into TIMEFRAMES_HOURS, so that table needs an entry
      // for each of the four buttons, in the same order.
      std::string caption = std::to_string(T::TIMEFRAMES_HOURS[i]) + " h";
      if (locked) {
        // Appended in steps: g++ 12 at -O3 warns falsely on "literal" + a temporary string.
        caption += '\n';
        caption += BuildingsUi::Tr(LocalisedString("id_unlocks_at_level",
                                                   static_cast<float>(WorkersProduction::LevelOpeningTimeFrame(index))));
      }
      text->SetText(caption);
    }
  }
}

void WorkersTab::SetHireWorkersButtonUI() {
  const auto* settings = SOLibrary::establishmentSettings();
  if (PurchaseButton* hire = _hireButton.get()) {
    // Without settings the button gets a null price item, but the amount is still passed.
    hire->SetUI(settings != nullptr ? settings->cocoaBeans() : nullptr, _work.HirePrice());
  }
}

void WorkersTab::SelectTimeFrame(int index) {
  // A refused choice changes nothing on screen. An accepted one moves the highlight and also
  // redraws the hire button, since HirePrice is asked anew for the chosen frame.
  if (!_work.SelectTimeFrame(index)) return;
  SetTimeFramesUI();
  SetHireWorkersButtonUI();
}

void WorkersTab::HireWorkers() {
  // The purchase button has taken the price already.
  _work.StartHiring();
  // Reads the hours again, so the collect view takes over once StartHiring has set them above
  // zero.
  SetNormalTabUI();
}

void WorkersTab::SetTimeSensitiveUI() {
  // With nobody hired there is no progress to draw, so a timed call in the hire view ends here.
  if (_work.hoursHired() <= 0) return;
  // Refresh comes before lootFound() is read below, so the loot text and the progress belong to
  // the same moment.
  const WorkProgress progress = _work.Refresh();
  if (engine::Image* fill = _progressFill.get()) fill->SetFillAmount(progress.fill);
  if (engine::Text* caption = _progressCaption.get()) caption->SetText(WorkProgress::Caption(progress.shown));
  if (engine::Button* collect = _collectButton.get()) collect->SetInteractable(progress.collectable);
  if (engine::Text* loot = _lootText.get()) loot->SetText(LootText::Of(_work.lootFound()));
}

void WorkersTab::CollectLoot() {
  // The collected stacks are kept in a local for HandOver. The redraw comes last, so it chooses
  // the view from the hours as Collect left them.
  const auto loot = _work.Collect();
  HandOver(loot);
  SetNormalTabUI();
}

}  // namespace vestrel
