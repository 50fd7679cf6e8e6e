/*
 * Shows a list of cards as a sliding row on a fixed pool of views, for browsing or for a required
 * choice. Show fills the pool from the newest card back and places it with GoalPosition and
 * GoalScale; the move methods change _cardDisplayedIndex and start IE_Move, which slides the views
 * to their new goals. _animationBusy keeps moves, selection and closing from interrupting a slide.
 * Select and StartClosing both end in Close, where the fade panel, if there is one, brightens
 * first and its deactivation then hides the display.
 */
#include "game/battle/view/CardSelectionDisplay.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/battle/view/VestrelCard.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/TextButton.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/general/UiParts.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

// Sums shrinking steps outward from the middle: 500, then 450, then 405. One place older than the
// displayed card gives x = -500, two places -950, and one place newer gives +500. The card in the
// middle has d = 0, so the loop does not run and x stays 0.
engine::Vector3 CardSelectionDisplay::GoalPosition(int k, int displayedIndex) {
  const int d = k - displayedIndex;
  float x = 0.0f;
  float term = -X_OFFSET;
  for (int i = 0; i < std::abs(d); ++i) {
    x += term;
    term *= SCALE_MODIFIER;
  }
  return {d >= 1 ? -x : x, 0.0f, 0.0f};
}

// Depends on the distance alone, so both sides shrink alike: 0.6 in the middle, 0.54 one place
// away, 0.486 two places away.
float CardSelectionDisplay::GoalScale(int k, int displayedIndex) {
  return BASE_SCALE * std::pow(SCALE_MODIFIER, static_cast<float>(std::abs(k - displayedIndex)));
}

void CardSelectionDisplay::SetupRow(const Parts& parts) {
  _selectButton = engine::Ref<TextButton>(parts.selectButton);
  _vestrelCardsParent = engine::Ref<engine::GameObject>(parts.vestrelCardsParent);
  _clickReceiverRight = engine::Ref<engine::GameObject>(parts.clickReceiverRight);
  _clickReceiverLeft = engine::Ref<engine::GameObject>(parts.clickReceiverLeft);
  _vestrelCards.clear();
  for (VestrelCard* card : parts.vestrelCards) _vestrelCards.emplace_back(card);
  // This handler finishes a close: Close merely starts the brightening, and Hide follows once the
  // panel deactivates. Build calls Setup before SetupRow so that the fade panel is known here.
  if (FadePanel* fade = fadePanel()) fade->_OnDeactivate.Add(this, [this] { Hide(); });
}

void CardSelectionDisplay::Show(std::vector<std::shared_ptr<CardBattleData>> cards,
                                std::function<void(const std::shared_ptr<CardBattleData>&)> onCardSelected) {
  // Returning before any member changes leaves a row that is already open, and its pending
  // callback, as they were.
  if (cards.empty()) {
    spdlog::error("The card row was asked to show no cards");
    return;
  }
  cards_ = std::move(cards);
  OnCardSelected = std::move(onCardSelected);
  _cardDisplayedIndex = 0;
  // The presence of a callback decides the mode: with one, the select button appears and
  // StartClosing refuses; without one, the row is for browsing.
  _selectionRequested = static_cast<bool>(OnCardSelected);
  if (TextButton* select = _selectButton.get()) select->gameObject().SetActive(_selectionRequested);
  // One view stays empty so the row's left end is known; older cards past the pool are left out.
  const int pool = static_cast<int>(_vestrelCards.size());
  if (static_cast<int>(cards_.size()) >= pool) {
    spdlog::warn("The card row shows the newest {} of {} cards", std::max(0, pool - 1), cards_.size());
  }
  // k counts back from the newest card, which is last in cards_ and goes to the last view. With 12
  // views and 5 cards, k = 0 to 4 puts cards 4 to 0 in views 11 to 7, and the other views are
  // emptied. With 15 cards, k = 0 to 10 shows cards 14 to 4, and view 0 is emptied.
  for (int k = 0; k < pool; ++k) {
    VestrelCard* view = _vestrelCards[static_cast<std::size_t>(pool - 1 - k)].get();
    if (view == nullptr) continue;
    const int cardIndex = static_cast<int>(cards_.size()) - 1 - k;
    if (k < pool - 1 && cardIndex >= 0) {
      view->SetCardBattleData(cards_[static_cast<std::size_t>(cardIndex)], false, nullptr);
      view->transform().SetLocalPosition(GoalPosition(k, 0));
      const float scale = GoalScale(k, 0);
      view->transform().SetLocalScale({scale, scale, 1.0f});
    } else {
      view->RemoveCardData();
    }
  }
  if (engine::GameObject* parent = _vestrelCardsParent.get()) parent->SetActive(true);
  UpdateReceivers();
  CanvasDisplay::Show();
  if (FadePanel* fade = fadePanel(); fade != nullptr && !fade->animationBusy()) fade->Darken();
}

namespace {
// Counts the cards that have a view, with one view held back: 12 views give 5 for 5 cards and 11
// for 15. The empty-pool test keeps the unsigned size() - 1 from wrapping round to a huge number.
int ShownCount(const std::vector<engine::Ref<VestrelCard>>& pool, std::size_t cards) {
  return static_cast<int>(std::min(cards, pool.empty() ? std::size_t{0} : pool.size() - 1));
}

}  // namespace

// Brings the next older card to the middle, so the views themselves slide to the right. With 5
// cards shown the index stops at 4. It changes before the routine starts because IE_Move computes
// its goals from it.
void CardSelectionDisplay::MoveCardsLeft() {
  if (_animationBusy || _cardDisplayedIndex >= ShownCount(_vestrelCards, cards_.size()) - 1) return;
  ++_cardDisplayedIndex;
  StartRoutine(IE_Move());
}

void CardSelectionDisplay::MoveCardsRight() {
  if (_animationBusy || _cardDisplayedIndex <= 0) return;
  --_cardDisplayedIndex;
  StartRoutine(IE_Move());
}

engine::Routine CardSelectionDisplay::IE_Move() {
  _animationBusy = true;
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PlayCard);
  struct Move {
    engine::Ref<VestrelCard> view;
    engine::Vector3 from, to;
    float fromScale, toScale;
  };
  std::vector<Move> moves;
  const int pool = static_cast<int>(_vestrelCards.size());
  // Show fills views from k = 0 without gaps, so the first inactive one marks the end of the row.
  for (int k = 0; k < pool; ++k) {
    VestrelCard* view = _vestrelCards[static_cast<std::size_t>(pool - 1 - k)].get();
    if (view == nullptr || !view->gameObject().activeSelf()) break;
    moves.push_back({engine::Ref<VestrelCard>(view), view->transform().localPosition(),
                     GoalPosition(k, _cardDisplayedIndex), view->transform().localScale().x,
                     GoalScale(k, _cardDisplayedIndex)});
  }
  // Unscaled time lets the slide run at normal speed even when game time is slowed or stopped.
  const double start = time().unscaledTime();
  while (true) {
    const float p = static_cast<float>(std::clamp((time().unscaledTime() - start) / MOVE_TIME, 0.0, 1.0));
    // Eases out: halfway through the time, p = 0.5 gives 0.75 of the distance. At p = 1 the result
    // is exactly 1, so the last pass lands the views on their goals before the loop ends.
    const float eased = 1.0f - (1.0f - p) * (1.0f - p);
    for (const Move& move : moves) {
      VestrelCard* view = move.view.get();
      // The routine waits across frames, so a view may have gone since the moves were collected.
      if (view == nullptr) continue;
      view->transform().SetLocalPosition(move.from + (move.to - move.from) * eased);
      const float scale = move.fromScale + (move.toScale - move.fromScale) * eased;
      view->transform().SetLocalScale({scale, scale, 1.0f});
    }
    if (p >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  UpdateReceivers();
  _animationBusy = false;
}

// Offers a direction while there is a card that way. With 5 cards, index 0 shows just the left
// receiver, index 4 just the right one, and those between show both.
void CardSelectionDisplay::UpdateReceivers() {
  const int shown = ShownCount(_vestrelCards, cards_.size());
  if (engine::GameObject* right = _clickReceiverRight.get()) right->SetActive(_cardDisplayedIndex > 0);
  if (engine::GameObject* left = _clickReceiverLeft.get()) left->SetActive(_cardDisplayedIndex < shown - 1);
}

bool CardSelectionDisplay::leftReceiverShown() const {
  engine::GameObject* left = _clickReceiverLeft.get();
  return left != nullptr && left->activeSelf();
}

bool CardSelectionDisplay::rightReceiverShown() const {
  engine::GameObject* right = _clickReceiverRight.get();
  return right != nullptr && right->activeSelf();
}

void CardSelectionDisplay::Select() {
  if (_animationBusy || cards_.empty()) return;
  // Turns places back from the newest into a position in cards_: with 5 cards and displayed index
  // 1, this is card 3.
  const int index = static_cast<int>(cards_.size()) - 1 - _cardDisplayedIndex;
  if (index < 0) return;
  auto chosen = cards_[static_cast<std::size_t>(index)];
  // The callback is taken out and the request cleared before it runs, so a callback that calls
  // Show again can set a new request without it being wiped here. chosen holds its own share of
  // the card, so replacing cards_ does not affect it.
  auto onSelected = std::move(OnCardSelected);
  OnCardSelected = nullptr;
  _selectionRequested = false;
  Close();
  if (onSelected) onSelected(chosen);
}

// Reached from the backdrop and the escape key. A pending choice blocks it; Select gets past by
// clearing the request and calling Close itself.
void CardSelectionDisplay::StartClosing() {
  if (_animationBusy || _selectionRequested) return;
  Close();
}

// Cards and select button vanish at once, while the display stays up until the fade ends. Without
// a fade panel nothing would call Hide later, so it is called directly.
void CardSelectionDisplay::Close() {
  if (engine::GameObject* parent = _vestrelCardsParent.get()) parent->SetActive(false);
  if (TextButton* select = _selectButton.get()) select->gameObject().SetActive(false);
  if (FadePanel* fade = fadePanel()) {
    fade->Brighten();
  } else {
    Hide();
  }
}

CardSelectionDisplay* CardSelectionDisplay::Build(engine::Scene& scene, engine::GameObject* canvas) {
  engine::GameObject* root = scene.CreateUIObject("Card Row", canvas);
  root->rectTransform()->Stretch();
  FadePanel* fade = ui_parts::Backdrop(root);
  auto* row = root->AddComponent<CardSelectionDisplay>();
  // The button and backdrop handlers capture this reference rather than the raw pointer, so a tap
  // after the row has gone does nothing.
  engine::Ref<CardSelectionDisplay> ref(row);
  CardSelectionDisplay::Parts parts;
  parts.vestrelCardsParent = ui_parts::Centre(root, "Cards", {0.0f, 150.0f}, {1080.0f, 800.0f});
  // Twelve views let the row show up to eleven cards.
  for (int i = 0; i < 12; ++i) {
    VestrelCardFace* face = CardViewBuilder::Build(scene, parts.vestrelCardsParent, "Row Card");
    face->gameObject().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    parts.vestrelCards.push_back(face->card());
  }
  engine::Button* left = ui_parts::MakeButton(root, "Older", "<", {0.5f, 0.5f}, {-470.0f, 150.0f}, {120.0f, 400.0f},
                                              engine::Color{1.0f, 1.0f, 1.0f, 0.12f}, [ref] {
                                                if (CardSelectionDisplay* r = ref.get()) r->MoveCardsLeft();
                                              });
  engine::Button* right = ui_parts::MakeButton(root, "Newer", ">", {0.5f, 0.5f}, {470.0f, 150.0f}, {120.0f, 400.0f},
                                               engine::Color{1.0f, 1.0f, 1.0f, 0.12f}, [ref] {
                                                 if (CardSelectionDisplay* r = ref.get()) r->MoveCardsRight();
                                               });
  parts.clickReceiverLeft = &left->gameObject();
  parts.clickReceiverRight = &right->gameObject();
  engine::Button* select = ui_parts::MakeButton(root, "Select", "id_summon", {0.5f, 0.5f}, {0.0f, -520.0f},
                                                {420.0f, 130.0f}, HexColor("#27AE60"), [ref] {
                                                  if (CardSelectionDisplay* r = ref.get()) r->Select();
                                                });
  engine::GameObject* selectLabel = select->gameObject().GetChild(0);
  auto* localizer = selectLabel->AddComponent<TextLocalizerUI>();
  localizer->SetTextField(selectLabel->GetComponent<engine::Text>());
  auto* selectButton = select->gameObject().AddComponent<TextButton>();
  selectButton->Setup(select, localizer);
  parts.selectButton = selectButton;
  row->Setup(root, fade);
  row->SetupRow(parts);
  fade->_OnClick.Add(row, [ref] {
    if (CardSelectionDisplay* r = ref.get()) r->StartClosing();
  });
  root->SetActive(false);
  return row;
}

}  // namespace vestrel
