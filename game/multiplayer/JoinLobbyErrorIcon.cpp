#include "game/multiplayer/JoinLobbyErrorIcon.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/tween/LinkBehaviour.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/multiplayer/LobbyManager.h"

namespace vestrel {

void JoinLobbyErrorIcon::RemapReferences(const engine::CloneMap& map) { map.Remap(_icon); }

void JoinLobbyErrorIcon::Setup(engine::Image* icon, engine::Color endColor, float loopDuration) {
  _icon = icon;
  _endColor = endColor;
  _loopDuration = loopDuration > 0.0f ? loopDuration : DEFAULT_LOOP_DURATION;
}

void JoinLobbyErrorIcon::Start() {
  engine::Image* icon = _icon.get();
  if (icon == nullptr) return;
  // Endless there and back on real time; tied to the icon's object so it restarts each showing.
  engine::Ref<engine::Image> ref(icon);
  engine::Tweens::For(*this)
      .TweenColor([ref] { return ref ? ref->color() : engine::Color::White(); },
                  [ref](engine::Color c) {
                    if (engine::Image* i = ref.get()) i->SetColor(c);
                  },
                  _endColor, _loopDuration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true)
      .SetLink(&icon->gameObject(), engine::LinkBehaviour::RestartWhenActivated);
}

void JoinLobbyErrorIcon::Connect(LobbyManager& manager) {
  if (LobbyManager* old = _manager.get()) old->JoinLobbyFailed.Remove(this);
  _manager = &manager;
  manager.JoinLobbyFailed.Add(this, [this] { Show(); });
}

void JoinLobbyErrorIcon::OnDestroy() {
  if (LobbyManager* manager = _manager.get()) manager->JoinLobbyFailed.Remove(this);
}

void JoinLobbyErrorIcon::Show() {
  if (_animationBusy) return;
  gameObject().SetActive(true);
  // On a page that is not shown the mark cannot count its time: it stays idle rather than stuck busy.
  if (!gameObject().activeInHierarchy()) {
    gameObject().SetActive(false);
    return;
  }
  _animationBusy = true;
  StartRoutine(IE_Hide());
}

engine::Routine JoinLobbyErrorIcon::IE_Hide() {
  co_await engine::WaitForSeconds(SHOW_TIME);
  _animationBusy = false;
  gameObject().SetActive(false);
}

void JoinLobbyErrorIcon::OnDisable() {
  _animationBusy = false;
  // Switched off with its page: the mark must not come back on when the page does.
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

}  // namespace vestrel
