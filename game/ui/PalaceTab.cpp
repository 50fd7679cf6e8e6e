/*
 * Runs an endless carousel with a fixed row of images: the images never change places for good,
 * only the offset that maps them to card backs does. A swipe or key changes the offset, a routine
 * slides the row by one place, and SetUI then puts the images back at their resting places with
 * new textures, which looks the same as the end of the slide. SetUI also picks the middle back and
 * passes on to the requirement display, which sets the fields that the purchase lock reads. While
 * a move runs, further moves and purchases are locked out.
 */
#include "game/ui/PalaceTab.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/Resource.h"
#include "game/ui/general/UiSwipeDetector.h"

namespace vestrel {

namespace {
constexpr float GREYED_ALPHA = 0.5f;
}  // namespace

void PalaceTab::Setup(const Parts& parts) {
  _uiSwipeDetector = parts.swipeDetector;
  _backsideName = parts.backsideName;
  _requirementDescription = parts.requirementDescription;
  _progressText = parts.progressText;
  _progressBarFront = parts.progressBarFront;
  _canvasGroup = parts.canvasGroup;
  _purchaseButton = parts.purchaseButton;
  _claimedIcon = parts.claimedIcon;
  _purchaseAvailableText = parts.purchaseAvailableText;
  _purchaseLockedText = parts.purchaseLockedText;
  _backsides.clear();
  for (engine::Image* image : parts.backsides) _backsides.emplace_back(image);
  _resource = parts.resource;
}

// The second modulo is for negative k, where % in C++ gives a negative remainder. With 10 backs, k
// = -1 gives -1, then 9, so back 10; k = 10 gives back 1. Without any backs the result is 0, which
// is outside the 1-based range.
int PalaceTab::BackAt(int k, int specialBacksides) {
  if (specialBacksides <= 0) return 0;
  const int remainder = ((k % specialBacksides) + specialBacksides) % specialBacksides;
  return remainder + 1;
}

// Each step outwards is 0.9 times the one before, so the row closes up towards its ends in keeping
// with the shrinking images. Two places from the middle is 360 + 324 = 684, negated on the left
// side.
engine::Vector3 PalaceTab::GoalPos(int imageIndex, int middle) {
  const int d = imageIndex - middle;
  float x = 0.0f;
  float step = X_OFFSET;
  for (int i = 0; i < std::abs(d); ++i) {
    x += step;
    step *= SCALE_MODIFIER;
  }
  return {d < 0 ? -x : x, 0.0f, 0.0f};
}

engine::Vector3 PalaceTab::GoalScale(int imageIndex, int middle) {
  const float scale = BASE_SCALE * std::pow(SCALE_MODIFIER, static_cast<float>(std::abs(imageIndex - middle)));
  return {scale, scale, 1.0f};
}

// Only the brightness falls with distance, alpha stays 1: two places from the middle the grey is
// 0.7 * 0.7 = 0.49.
engine::Color PalaceTab::GoalColor(int imageIndex, int middle) {
  const float grey = BASE_COLOR * std::pow(COLOR_MODIFIER, static_cast<float>(std::abs(imageIndex - middle)));
  return {grey, grey, grey, 1.0f};
}

bool PalaceTab::RequirementMet(int progress, int target, bool inverted) {
  return inverted ? target >= progress : progress >= target;
}

// Progress 3 of 10 fills 0.3. Inverted, progress 8 against a limit of 4 fills 4 / 8 = 0.5, and
// progress 3 against 4 is clamped to a full bar. The bar is thus full whenever a requirement with
// positive amounts is met.
float PalaceTab::RequirementFill(int progress, int target, bool inverted) {
  const float numerator = static_cast<float>(inverted ? target : progress);
  const float divisor = static_cast<float>(inverted ? progress : target);
  if (divisor <= 0.0f) return 1.0f;
  return std::clamp(numerator / divisor, 0.0f, 1.0f);
}

int PalaceTab::specialBacksides() const {
  const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings();
  return settings != nullptr ? settings->specialBacksidesCount() : 0;
}

void PalaceTab::Start() {
  _started = true;
  if (UiSwipeDetector* swipe = _uiSwipeDetector.get()) {
    swipe->SwipeLeft = [this] { MoveCardsLeft(); };
    swipe->SwipeRight = [this] { MoveCardsRight(); };
  }
  // This offset puts back 1 in the middle: the middle image has index 4, and 4 + (n - 4) = n,
  // which BackAt maps to 1. With fewer than four backs the offset starts negative, which BackAt
  // allows.
  _spriteOffsetIndex = specialBacksides() - MIDDLE_BACKSIDE_INDEX;
  if (PurchaseButton* purchase = _purchaseButton.get()) purchase->OnPurchaseClicked = [this] { PurchaseClicked(); };
  PlayerData& player = SaveMaster::playerData();
  // The hero count is written to the statistics before SetUI reads the progress of the shown back.
  SaveMaster::statisticsData().SetAmountOfHeroesUnlocked(player.amountOfHeroesUnlocked());
  SetUI();
}

void PalaceTab::OnEnable() {
  KeyInputHandler::AddHorizontalKeyListener(this);
  // Before Start has run the offset is not set and no back is chosen, so the first display is left
  // to Start. On later visits this picks up progress and ownership that changed in the meantime.
  if (_started) UpdateRequirementsUI();
}

void PalaceTab::OnDisable() {
  KeyInputHandler::RemoveHorizontalKeyListener(this);
  if (Resource* resource = _resource.get()) resource->ChangeItemSO(SOLibrary::gold());
  // A move cut short by leaving the screen must not leave the carousel locked.
  if (_animationBusy) {
    // The offset was already advanced when the move began, so SetUI lands on the back the player
    // was moving to. The busy flag has to be cleared first, because SetUI ends by working out the
    // purchase lock from it.
    StopRoutine(_move);
    _animationBusy = false;
    SetUI();
  }
}

std::vector<int> PalaceTab::ImageBacks() const {
  std::vector<int> backs;
  const int n = specialBacksides();
  for (std::size_t i = 0; i < _backsides.size(); ++i) backs.push_back(BackAt(static_cast<int>(i) + _spriteOffsetIndex, n));
  return backs;
}

void PalaceTab::SetUI() {
  // The goal functions below measure from this index, so it must be back at the middle before they
  // are called; after a move it is one off.
  _backsideDisplayedIndex = MIDDLE_BACKSIDE_INDEX;
  const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings();
  const int n = specialBacksides();
  if (settings == nullptr || n <= 0) return;
  for (std::size_t i = 0; i < _backsides.size(); ++i) {
    engine::Image* image = _backsides[i].get();
    if (image == nullptr) continue;
    const int index = static_cast<int>(i);
    if (const CardBacksideSO* back = settings->GetCardBackside(BackAt(index + _spriteOffsetIndex, n))) {
      image->SetTexturePath(back->sprite());
    }
    image->transform().SetLocalPosition(GetGoalPos(index));
    image->transform().SetLocalScale(GetGoalScale(index));
    image->SetColor(GetGoalColor(index));
  }
  // The same mapping as for the images, so the back described and sold is the one standing in the
  // middle.
  _backsideShownIndex = BackAt(MIDDLE_BACKSIDE_INDEX + _spriteOffsetIndex, n);
  _cardBacksideShown = settings->GetCardBackside(_backsideShownIndex);
  SetRequirementDisplayUI();
}

void PalaceTab::UpdateRequirementsUI() {
  if (_cardBacksideShown != nullptr) SetRequirementDisplayUI();
}

void PalaceTab::SetRequirementDisplayUI() {
  const CardBacksideSO* back = _cardBacksideShown;
  if (back == nullptr) return;
  if (TextLocalizerUI* name = _backsideName.get()) name->SetLocalisedString(back->backsideName());
  if (TextLocalizerUI* description = _requirementDescription.get()) {
    description->SetLocalisedString(back->GetRequirementDescription());
  }
  const int progress = back->progressAmount();
  const int target = back->targetAmount();
  if (engine::Text* text = _progressText.get()) text->SetText(std::to_string(progress) + "/" + std::to_string(target));
  _requirementMet = RequirementMet(progress, target, back->invertedRequirements());
  _progressFill = RequirementFill(progress, target, back->invertedRequirements());
  if (engine::Image* bar = _progressBarFront.get()) bar->SetFillAmount(_progressFill);
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(_requirementMet ? 1.0f : GREYED_ALPHA);
  if (PurchaseButton* purchase = _purchaseButton.get()) purchase->SetUI(back->costItem(), back->costAmount());
  if (Resource* resource = _resource.get()) {
    // The header never switches to jade; a price in jade shows the gold counter.
    const ItemSO* cost = back->costItem();
    resource->ChangeItemSO(cost == nullptr || cost == SOLibrary::jade() ? SOLibrary::gold() : cost);
  }
  // Ownership overrides the requirement: an owned back shows the claimed icon and neither of the
  // two purchase texts. The lock is updated last because it depends on both _owned and
  // _requirementMet.
  _owned = SaveMaster::playerData().IsBacksidePurchased(_backsideShownIndex);
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->gameObject().SetActive(!_owned);
  if (engine::GameObject* claimed = _claimedIcon.get()) claimed->SetActive(_owned);
  if (engine::GameObject* available = _purchaseAvailableText.get()) available->SetActive(_requirementMet && !_owned);
  if (engine::GameObject* locked = _purchaseLockedText.get()) locked->SetActive(!_requirementMet && !_owned);
  UpdatePurchaseLock();
}

// Buying needs the back not owned, its requirement met and no move running; the button itself
// checks the price.
void PalaceTab::UpdatePurchaseLock() {
  if (PurchaseButton* purchase = _purchaseButton.get()) {
    purchase->ForceNotInteractable(_animationBusy || _owned || !_requirementMet || _cardBacksideShown == nullptr);
  }
}

void PalaceTab::MoveCardsLeft() {
  if (_animationBusy || specialBacksides() <= 0) return;
  // With this index at 5 the goals place image 5 in the middle, so the row slides one place left.
  // Raising the offset as well makes the later reset invisible: image 5 showed slot 5 + offset,
  // and image 4 then shows slot 4 + (offset + 1), the same back.
  _backsideDisplayedIndex += 1;
  _spriteOffsetIndex += 1;
  MoveCards();
}

void PalaceTab::MoveCardsRight() {
  if (_animationBusy || specialBacksides() <= 0) return;
  _backsideDisplayedIndex -= 1;
  _spriteOffsetIndex -= 1;
  // Offsets 0 and n give the same backs, so this wrap changes nothing on screen.
  if (_spriteOffsetIndex == 0) _spriteOffsetIndex = specialBacksides();
  MoveCards();
}

void PalaceTab::MoveCards() {
  _animationBusy = true;
  UpdatePurchaseLock();
  // The move is skipped while the screen is inactive, and SetUI jumps straight to the new back.
  if (!gameObject().activeInHierarchy()) {
    _animationBusy = false;
    SetUI();
    return;
  }
  _move = StartRoutine(IE_MoveCards());
}

engine::Routine PalaceTab::IE_MoveCards() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PlayCard);
  struct Motion {
    engine::Vector3 fromPos, toPos, fromScale, toScale;
    engine::Color fromColor, toColor;
  };
  std::vector<Motion> motions;
  for (std::size_t i = 0; i < _backsides.size(); ++i) {
    const engine::Image* image = _backsides[i].get();
    if (image == nullptr) {
      // An empty entry keeps motions in step with _backsides, since the loop below uses one index
      // for both.
      motions.push_back({});
      continue;
    }
    const int index = static_cast<int>(i);
    motions.push_back({image->transform().localPosition(), GetGoalPos(index), image->transform().localScale(),
                       GetGoalScale(index), image->color(), GetGoalColor(index)});
  }
  // In real time: the game's time scale does not slow the carousel.
  for (float t = 0.0f; t < MOVE_TIME;) {
    co_await engine::NextFrame{};
    t += static_cast<float>(time().unscaledDeltaTime());
    // Capping k at 1 makes the last frame land exactly on the goal. With frames of 0.15 s, t
    // reaches 0.45 on the third, and k is 1 rather than about 1.29.
    const float k = std::min(t / MOVE_TIME, 1.0f);
    for (std::size_t i = 0; i < _backsides.size(); ++i) {
      engine::Image* image = _backsides[i].get();
      if (image == nullptr) continue;
      image->transform().SetLocalPosition(engine::Vector3::LerpUnclamped(motions[i].fromPos, motions[i].toPos, k));
      image->transform().SetLocalScale(engine::Vector3::LerpUnclamped(motions[i].fromScale, motions[i].toScale, k));
      image->SetColor(engine::Color::LerpUnclamped(motions[i].fromColor, motions[i].toColor, k));
    }
  }
  // Cleared before SetUI, or the purchase lock it recomputes would still see a move running and
  // stay shut.
  _animationBusy = false;
  SetUI();
}

void PalaceTab::PurchaseClicked() {
  const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings();
  if (settings == nullptr || _cardBacksideShown == nullptr) return;
  // Neither ownership nor the requirement is checked here; UpdatePurchaseLock keeps the button
  // shut in those cases. The full save is requested right after the unlock, before any of the
  // display changes.
  SaveMaster::playerData().SetBacksideUnlocked(settings->GetBacksideIndex(_cardBacksideShown));
  SaveMaster::RequestFullSave();
  AnimateClaimedIcon();
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->gameObject().SetActive(false);
  // The display is adjusted by hand instead of through SetRequirementDisplayUI, so _owned must be
  // set before the lock is updated to keep the back from being bought twice.
  _owned = true;
  if (engine::GameObject* available = _purchaseAvailableText.get()) available->SetActive(false);
  UpdatePurchaseLock();
}

void PalaceTab::AnimateClaimedIcon() {
  engine::GameObject* claimed = _claimedIcon.get();
  if (claimed == nullptr) return;
  claimed->SetActive(true);
  claimed->transform().SetLocalScale({CLAIMED_ANIMATION_SCALE, CLAIMED_ANIMATION_SCALE, 1.0f});
  // An earlier run is stopped so that two routines never write the icon's scale in the same frame.
  StopRoutine(_claimed);
  if (gameObject().activeInHierarchy()) {
    _claimed = StartRoutine(IE_AnimateClaimedIcon());
  } else {
    claimed->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

engine::Routine PalaceTab::IE_AnimateClaimedIcon() {
  for (float t = 0.0f; t < CLAIMED_ANIMATION_DURATION;) {
    co_await engine::NextFrame{};
    t += static_cast<float>(time().unscaledDeltaTime());
    // Shrinks linearly from 2 to 1: halfway, at 0.15 s, the scale is 2 - 1 * 0.5 = 1.5.
    const float scale = CLAIMED_ANIMATION_SCALE +
                        (1.0f - CLAIMED_ANIMATION_SCALE) * std::min(t / CLAIMED_ANIMATION_DURATION, 1.0f);
    if (engine::GameObject* claimed = _claimedIcon.get()) claimed->transform().SetLocalScale({scale, scale, 1.0f});
  }
}

}  // namespace vestrel
