/*
 * Opens one battle card enlarged on the display's own face and toggles its explanation. SetupCard
 * supplies the parts, Show fills and opens them, and HideCard puts them away. The shown card is
 * remembered between these calls, because the explanation is asked for later and its listener
 * needs the card.
 */
#include "game/battle/view/SimpleCardDisplay.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"

namespace vestrel {

namespace {

void Play(SoundType sound) {
  if (SfxPlayer* player = SfxPlayer::instance()) player->PlaySound(sound);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

void SimpleCardDisplay::SetupCard(VestrelCardFace* cardView, engine::GameObject* explanationButton,
                                  engine::GameObject* explanationButtonBackground) {
  _vestrelCard = cardView;
  _explanationButtonUI = explanationButton;
  _explanationBtnBackground = explanationButtonBackground;
}

void SimpleCardDisplay::Show(VestrelCard& card) {
  VestrelCardFace* view = _vestrelCard.get();
  // Checked before anything changes, so a refused call leaves the card shown earlier as it was.
  if (view == nullptr || card.cardBattleData() == nullptr) {
    spdlog::error("SimpleCardDisplay '{}': {}; nothing is opened", gameObject().name(),
                  view == nullptr ? "no card view to show on" : "the card shows no record");
    return;
  }
  _cardShown = &card;
  view->SetCardBattleData(card.sharedCardBattleData());
  SetActive(&view->gameObject(), true);
  SetActive(_explanationButtonUI.get(), true);
  // Each opening starts with the explanation closed, whatever state the last one left.
  _explanationShown = false;
  SetActive(_explanationBtnBackground.get(), false);
  Play(SoundType::PopupAppear);
  CanvasDisplay::Show();
}

void SimpleCardDisplay::ToggleExplanation() { SetExplanation(!_explanationShown); }

void SimpleCardDisplay::SetExplanation(bool shown) {
  _explanationShown = shown;
  SetActive(_explanationBtnBackground.get(), shown);
  if (shown) {
    // The card may have gone since Show, so it is looked up again and the event is raised only for
    // one that still exists.
    if (VestrelCard* card = _cardShown.get()) ExplanationShown.Invoke(*card);
  } else {
    ExplanationHidden.Invoke();
  }
}

void SimpleCardDisplay::HideCard() {
  Play(SoundType::PopupDisappear);
  if (VestrelCardFace* view = _vestrelCard.get()) SetActive(&view->gameObject(), false);
  SetActive(_explanationButtonUI.get(), false);
  _explanationShown = false;
  SetActive(_explanationBtnBackground.get(), false);
  // Raised even when the explanation was already closed, so a listener must cope with a hide that
  // follows no show.
  ExplanationHidden.Invoke();
}

}  // namespace vestrel
