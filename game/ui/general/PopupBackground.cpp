/*
 * Animates a popup body between scale 0 and 1, with a sound and a fade of the backdrop alongside.
 * Show and Close share _animationBusy: it is set while a tween runs, and completion clears it
 * before raising IsOpened or IsClosed, so a listener can start the opposite animation at once.
 * Without a body the event is raised immediately, within the call.
 */
#include "game/ui/general/PopupBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel {

void PopupBackground::Setup(FadePanel* panel, engine::GameObject* background, bool open) {
  fadePanel = panel;
  _background = background;
  showOnEnable = open;
}

void PopupBackground::OnEnable() {
  if (showOnEnable) Show();
}

void PopupBackground::Show() {
  if (_animationBusy) return;
  // Set before the object is activated: if activation runs OnEnable with showOnEnable set, the
  // nested Show returns here instead of starting a second tween.
  _animationBusy = true;
  gameObject().SetActive(true);
  if (engine::GameObject* body = _background.get()) {
    body->transform().SetLocalScale(engine::Vector3{0.0f, 0.0f, 0.0f});
    engine::Tweens::For(*this)
        .Scale(body->transform(), 1.0f, BASE_TWEEN_DURATION)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([ref = engine::Ref<PopupBackground>(this)] {
          // The tween may finish after the component is gone, hence the Ref and not a bare this.
          if (PopupBackground* self = ref.get()) {
            self->_animationBusy = false;
            self->IsOpened.Invoke();
          }
        });
  } else {
    _animationBusy = false;
    IsOpened.Invoke();
  }
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PopupAppear);
  if (FadePanel* panel = fadePanel.get()) panel->Darken(BASE_TWEEN_DURATION);
}

// The tween starts from the body's current scale, which is not reset first as it is in Show.
void PopupBackground::Close() {
  if (_animationBusy) return;
  ClosingStarted.Invoke();
  _animationBusy = true;
  if (engine::GameObject* body = _background.get()) {
    engine::Tweens::For(*this)
        .Scale(body->transform(), 0.0f, BASE_TWEEN_DURATION)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([ref = engine::Ref<PopupBackground>(this)] {
          if (PopupBackground* self = ref.get()) {
            self->_animationBusy = false;
            self->IsClosed.Invoke();
          }
        });
  } else {
    _animationBusy = false;
    IsClosed.Invoke();
  }
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PopupDisappear);
  if (FadePanel* panel = fadePanel.get()) panel->Brighten(BASE_TWEEN_DURATION);
}

}  // namespace vestrel
