/*
 * Plays a card reveal as a state machine stepped from Update. RevealPile decides what a tap means
 * and which card is current; the code here animates the matching view and reports each finished
 * turn, dissolve or exit back to the pile, whose answer picks the next phase. Setup has to run
 * before AddAndShow, because it sizes the pile to the number of views. Two countdowns run beside
 * the phase: one releases the pile after a card is sent away, the other makes the next tap in auto
 * mode. A run ends in FinishDrawing, which leads to the results page or straight to Close.
 */
#include "game/ui/establishments/CardPackAnimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cardprogress/CardPack.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/establishments/BuildingsUi.h"

namespace vestrel {
namespace {

// Depth 0 is the top card, centred at full pile size. Deeper cards shift right and up and shrink a
// little: depth 2 sits at (100, 50) with scale 1.6 * (1 - 0.05) = 1.52. Resetting the rotation
// also clears the tilt a view keeps from its last exit.
void PlaceView(engine::GameObject& view, int depth, float extraScale = 1.0f) {
  const float d = static_cast<float>(depth);
  view.rectTransform()->SetAnchoredPosition({CardPackAnimator::POSITION_MODIFIER * d, CardPackAnimator::POSITION_MODIFIER * d * 0.5f});
  const float scale = CardPackAnimator::PILE_SCALE * (1.0f + CardPackAnimator::SCALE_MODIFIER * d) * extraScale;
  view.transform().SetLocalScale({scale, scale, 1.0f});
  view.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

}  // namespace

void CardPackAnimator::Setup(const Parts& parts) {
  _pile = RevealPile(static_cast<int>(parts.views.size()));
  _pileObject = parts.pile;
  _views.assign(parts.views.begin(), parts.views.end());
  _viewGroups.assign(parts.viewGroups.begin(), parts.viewGroups.end());
  _buttons = parts.buttons;
  _autoBackground = parts.autoBackground;
  _soul = parts.soul;
  _soulText = parts.soulText;
  _soulIcon = parts.soulIcon;
  _resultsObject = parts.results;
  _tiles.clear();
  for (const Tile& tile : parts.tiles) _tiles.push_back({tile.root, tile.text, tile.artwork, tile.soulIcon});
  _nextPage = parts.nextPage;
  _previousPage = parts.previousPage;
  _pageText = parts.pageText;
}

void CardPackAnimator::AddAndShow(const std::vector<const CardSO*>& cardsObtained, std::function<void()> onAnimationsFinished) {
  _animationsFinished = std::move(onAnimationsFinished);
  const CardSO* onlyCard = nullptr;
  // The exchange clears the request as it reads it, so it affects one reveal and the following one
  // is normal again.
  if (std::exchange(_obtainTutorialCard, false)) onlyCard = CardPack::TutorialCard();
  // The collection is updated before anything is drawn. LayOutBatch therefore reads progress that
  // includes these cards, and skipping the animation cannot lose them.
  const CardPackOpening opening = CardPack::AddCards(cardsObtained, onlyCard);
  _results.SetUI(opening);
  _pile.Start(opening);
  // Negative timers mean stopped, so nothing left over from an earlier reveal can fire in this
  // one.
  _phase = Phase::Idle;
  _busyTimer = -1.0f;
  _autoTimer = -1.0f;
  if (engine::GameObject* pile = _pileObject.get()) pile->SetActive(true);
  if (engine::GameObject* buttons = _buttons.get()) buttons->SetActive(_pile.showsButtons());
  if (engine::Image* background = _autoBackground.get()) background->SetEnabled(false);
  if (engine::GameObject* soul = _soul.get()) soul->SetActive(false);
  if (engine::GameObject* results = _resultsObject.get()) results->SetActive(false);
  LayOutBatch();
  gameObject().SetActive(true);
}

// Views are reused for each batch: view i shows card batchStart + i, so with a batch starting at
// card 5, view 2 shows card 7. Views beyond the end of a short last batch are emptied and hidden.
void CardPackAnimator::LayOutBatch() {
  for (std::size_t i = 0; i < _views.size(); ++i) {
    VestrelCardFace* view = _views[i].get();
    if (view == nullptr) continue;
    const int card = _pile.batchStart() + static_cast<int>(i);
    if (card < _pile.batchEnd()) {
      const CardSO* cardSO = _pile.opening().cards[static_cast<std::size_t>(card)];
      const CardProgressData* progress = SaveMaster::playerData().GetCardProgressData(cardSO->objectName());
      // A card without a progress entry is shown from its base definition.
      const CardData data = progress != nullptr ? progress->ToCardData() : CardData(*cardSO);
      view->SetNewCardData(data, true, nullptr);
      view->gameObject().SetActive(true);
      PlaceView(view->gameObject(), static_cast<int>(i));
      // A dissolve leaves the group at alpha 0, so a reused view has to be made opaque again.
      if (engine::CanvasGroup* group = i < _viewGroups.size() ? _viewGroups[i].get() : nullptr) group->SetAlpha(1.0f);
    } else {
      view->RemoveCardData();
      view->gameObject().SetActive(false);
    }
  }
}

// Returns null when the current card has no view in range, and callers then skip the drawing while
// the phase timing still runs on.
VestrelCardFace* CardPackAnimator::ViewOfCurrent() const {
  const int view = _pile.ViewOf(_pile.cardsShownIndex());
  return view >= 0 && view < static_cast<int>(_views.size()) ? _views[static_cast<std::size_t>(view)].get() : nullptr;
}

engine::CanvasGroup* CardPackAnimator::GroupOfCurrent() const {
  const int view = _pile.ViewOf(_pile.cardsShownIndex());
  return view >= 0 && view < static_cast<int>(_viewGroups.size()) ? _viewGroups[static_cast<std::size_t>(view)].get() : nullptr;
}

void CardPackAnimator::ShowNextCard() {
  // The index is read before Tap, which may move the pile on to the next card; the exit needs the
  // card that was on top until now.
  const int current = _pile.cardsShownIndex();
  switch (_pile.Tap()) {
    case RevealPile::Step::Ignored: return;
    case RevealPile::Step::CloseResults: Close(); return;
    case RevealPile::Step::TurnOver:
      _phase = Phase::Turning;
      _timer = 0.0f;
      _flipped = false;
      return;
    case RevealPile::Step::Leave: {
      _phase = Phase::Leaving;
      _timer = 0.0f;
      // This countdown, not the end of the exit animation, is what tells the pile to stop being
      // busy.
      _busyTimer = BUSY_RELEASE;
      _leavingView = _pile.ViewOf(current);
      // A visible soul means the card's own view has already dissolved, so the soul object flies
      // out instead. The value -2 marks that case, as view indices start at 0.
      if (engine::GameObject* soul = _soul.get(); soul != nullptr && soul->activeSelf()) _leavingView = -2;
      MovePileUp();
      return;
    }
  }
}

// Re-places the remaining cards by their distance from the current one, so the new top card gets
// depth 0 while the old one is still flying out.
void CardPackAnimator::MovePileUp() {
  for (int card = _pile.cardsShownIndex(); card < _pile.batchEnd(); ++card) {
    const int view = _pile.ViewOf(card);
    if (view < 0) continue;
    if (VestrelCardFace* face = _views[static_cast<std::size_t>(view)].get()) {
      PlaceView(face->gameObject(), card - _pile.cardsShownIndex());
    }
  }
}

void CardPackAnimator::Update() {
  const float dt = static_cast<float>(time().deltaTime());
  // The countdown fires once: the subtraction that takes it below zero also leaves it in the
  // stopped state.
  if (_busyTimer >= 0.0f && (_busyTimer -= dt) < 0.0f) {
    _pile.BusyReleased();
    if (_pile.autoMode()) _autoTimer = AUTO_WAIT;
  }
  if (_autoTimer >= 0.0f && (_autoTimer -= dt) < 0.0f) {
    // Auto mode is checked again because it can be switched off during the wait, and
    // ToggleAutoMode does not stop this timer.
    if (_pile.autoMode()) ShowNextCard();
  }
  if (_phase == Phase::Idle) return;
  _timer += dt;
  switch (_phase) {
    case Phase::Turning: {
      VestrelCardFace* view = ViewOfCurrent();
      const float t = std::min(_timer / FLIP_DURATION, 1.0f);
      if (view != nullptr) {
        // A turn seen from the front: the card narrows to its edge, then opens on its face.
        const float scale = PILE_SCALE * (1.0f + (FLIP_SCALE - 1.0f) * t);
        // The width factor goes 1, 0, 1 as t goes 0, 0.5, 1, while the overall size grows by 30
        // percent. At t = 0.25 the height scale is 1.6 * 1.075 = 1.72 and the width half of that,
        // 0.86.
        view->gameObject().transform().SetLocalScale({scale * std::abs(1.0f - 2.0f * t), scale, 1.0f});
        // Sides are swapped at the edge-on moment, when the width is near zero. Testing for at
        // least 0.5 together with the flag gives exactly one flip per turn, even when a long frame
        // jumps past the middle.
        if (!_flipped && t >= 0.5f) {
          view->FlipSide();
          // The face is drawn unmirrored.
          view->UpdateUI(false, true);
          _flipped = true;
        }
      }
      if (t < 1.0f) return;
      _phase = Phase::Idle;
      // A true result means the card turned into a soul: its text and icon are filled in now,
      // while the soul object is still to be shown. In auto mode the wait for the next tap then
      // starts only after the dissolve.
      if (_pile.TurnFinished()) {
        const ItemData soul = _pile.SoulOf(_pile.cardsShownIndex());
        if (engine::Text* text = _soulText.get()) text->SetText(BuildingsUi::NameOf(soul.itemSO()) + " x" + std::to_string(soul.amount()));
        if (engine::Image* icon = _soulIcon.get(); icon != nullptr && soul.itemSO() != nullptr) icon->SetTexturePath(soul.itemSO()->icon());
        _phase = Phase::DissolveWait;
        _timer = 0.0f;
      } else if (_pile.autoMode()) {
        _autoTimer = AUTO_WAIT;
      }
      return;
    }
    case Phase::DissolveWait:
      if (_timer < DISSOLVE_DELAY) return;
      // The soul appears before the fade begins, so it is already there as the card vanishes.
      if (engine::GameObject* soul = _soul.get()) soul->SetActive(true);
      _phase = Phase::Dissolving;
      _timer = 0.0f;
      return;
    case Phase::Dissolving: {
      const float fade = 1.0f - _timer / DISSOLVE_TIME;
      if (engine::CanvasGroup* group = GroupOfCurrent()) group->SetAlpha(std::max(fade, 0.0f));
      if (fade > 0.0f) return;
      // The faded view is emptied and hidden, leaving the soul as the only thing for the next tap
      // to send away.
      if (VestrelCardFace* view = ViewOfCurrent()) {
        view->RemoveCardData();
        view->gameObject().SetActive(false);
      }
      _phase = Phase::Idle;
      _pile.DissolveFinished();
      if (_pile.autoMode()) _autoTimer = AUTO_WAIT;
      return;
    }
    case Phase::Leaving: {
      const float t = std::min(_timer / MOVE_AWAY_DURATION, 1.0f);
      engine::GameObject* leaving = nullptr;
      if (_leavingView == -2) {
        leaving = _soul.get();
      } else if (_leavingView >= 0 && _leavingView < static_cast<int>(_views.size())) {
        if (VestrelCardFace* face = _views[static_cast<std::size_t>(_leavingView)].get()) leaving = &face->gameObject();
      }
      if (leaving != nullptr) {
        // Moves left by 1500 units while tilting up to 30 degrees; halfway through, that is x =
        // -750 and 15 degrees.
        leaving->rectTransform()->SetAnchoredPosition({-1500.0f * t, 0.0f});
        leaving->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f * t});
      }
      if (t < 1.0f) return;
      _phase = Phase::Idle;
      if (_leavingView == -2) {
        if (engine::GameObject* soul = _soul.get()) {
          soul->SetActive(false);
          // The same soul object serves every card, so it goes back to the centre, upright, ready
          // for the next one. Card views need no such reset here, since PlaceView does it when
          // they are laid out again.
          soul->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
          soul->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        }
      } else if (leaving != nullptr) {
        leaving->SetActive(false);
      }
      // The pile is told only after the old view is hidden, because NextBatch reuses the views at
      // once and would otherwise have its new card switched off.
      switch (_pile.LeaveFinished()) {
        case RevealPile::AfterLeave::Finished: FinishDrawing(); break;
        case RevealPile::AfterLeave::NextBatch: LayOutBatch(); break;
        case RevealPile::AfterLeave::Continue: break;
      }
      return;
    }
    case Phase::Idle: return;
  }
}

void CardPackAnimator::ToggleAutoMode() {
  const bool on = _pile.ToggleAutoMode();
  if (engine::Image* background = _autoBackground.get()) background->SetEnabled(on);
  // Switching on taps straight away. If the pile ignores that tap, the end of the running
  // animation arms the auto wait instead.
  if (on) ShowNextCard();
}

void CardPackAnimator::Skip() { FinishDrawing(); }

// Reached both from the last card's exit and from Skip in the middle of any phase, so it stops the
// phase and both timers before hiding the reveal.
void CardPackAnimator::FinishDrawing() {
  _pile.Finish();
  _phase = Phase::Idle;
  _busyTimer = -1.0f;
  _autoTimer = -1.0f;
  if (engine::GameObject* buttons = _buttons.get()) buttons->SetActive(false);
  if (engine::Image* background = _autoBackground.get()) background->SetEnabled(false);
  if (engine::GameObject* pile = _pileObject.get()) pile->SetActive(false);
  if (engine::GameObject* soul = _soul.get()) soul->SetActive(false);
  // A single card needs no summary, so its reveal closes directly.
  if (_pile.cardsToShow() > 1) {
    ShowResultsPage();
  } else {
    Close();
  }
}

void CardPackAnimator::ShowResultsPage() {
  if (engine::GameObject* results = _resultsObject.get()) results->SetActive(true);
  const auto page = _results.PageTiles();
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    TileRefs& tile = _tiles[i];
    // Tiles beyond the page's entries are hidden; with 8 tiles and 3 results, tiles 3 to 7 go off.
    const bool used = i < page.size();
    if (engine::GameObject* root = tile.root.get()) root->SetActive(used);
    if (!used) continue;
    const auto& result = page[i];
    if (engine::Text* text = tile.text.get()) {
      text->SetText(BuildingsUi::Tr(result.card->cardName()) + "\nx" + std::to_string(result.amount));
    }
    if (engine::Image* artwork = tile.artwork.get()) artwork->SetTexturePath(result.card->artwork());
    if (engine::Image* icon = tile.soulIcon.get()) {
      icon->gameObject().SetActive(result.soul.isValid());
      if (result.soul.itemSO() != nullptr) icon->SetTexturePath(result.soul.itemSO()->icon());
    }
  }
  if (engine::Button* next = _nextPage.get()) {
    next->gameObject().SetActive(_results.showsPaging());
    next->SetInteractable(_results.nextInteractable());
  }
  if (engine::Button* previous = _previousPage.get()) {
    previous->gameObject().SetActive(_results.showsPaging());
    previous->SetInteractable(_results.previousInteractable());
  }
  if (engine::Text* text = _pageText.get()) {
    // Pages are counted from 0 internally and shown from 1, so page 0 of 3 reads "1 / 3".
    text->SetText(std::to_string(_results.currentPage() + 1) + " / " + std::to_string(_results.pageCount()));
  }
}

void CardPackAnimator::NextPage() {
  _results.NextPage();
  ShowResultsPage();
}

void CardPackAnimator::PreviousPage() {
  _results.PreviousPage();
  ShowResultsPage();
}

void CardPackAnimator::Close() {
  if (engine::GameObject* results = _resultsObject.get()) results->SetActive(false);
  // The callback is moved out before it runs. It can therefore run only once, and if it starts a
  // new reveal, the callback set there is not wiped afterwards.
  if (auto finished = std::exchange(_animationsFinished, nullptr)) finished();
}

}  // namespace vestrel
