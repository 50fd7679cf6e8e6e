/*
 * Counts down the player's remaining turns in a ruins battle and shows the number in a caption
 * that swells while it changes. Setup stores the collaborators and hides the caption; Start reads
 * what Setup stored, so Setup has to come first, and only in ruins mode does it show the caption
 * and listen for the player's turn ends. From then on TurnEnded lowers the counter and starts the
 * animation, which hands the new number to the caption at its largest size.
 */
#include "game/battle/view/TurnsLeftText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "engine/core/RectTransform.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

void TurnsLeftText::Setup(TextLocalizerUI* textLocalizerUI, CardController* playerCardController,
                          std::function<bool()> battleFinished, int maxTurns) {
  _textLocalizerUI = engine::Ref<TextLocalizerUI>(textLocalizerUI);
  _playerCardController = engine::Ref<CardController>(playerCardController);
  _battleFinished = std::move(battleFinished);
  _maxTurns = maxTurns;
  if (textLocalizerUI != nullptr) {
    if (engine::Text* text = textLocalizerUI->textField()) text->SetEnabled(false);
  }
}

void TurnsLeftText::Start() {
  if (CombatSettings::gameMode() != GameMode::Ruins) return;
  _active = true;
  // A negative limit starts the count at 0.
  _turnsLeftCounter = std::max(0, _maxTurns);
  if (TextLocalizerUI* text = _textLocalizerUI.get()) {
    if (engine::Text* field = text->textField()) field->SetEnabled(true);
    text->SetLocalisedString(LocalisedString("id_turns_left", static_cast<float>(_turnsLeftCounter)));
  }
  _shownAmount = _turnsLeftCounter;
  if (CardController* player = _playerCardController.get()) player->TurnEnded.Add(this, [this] { TurnEnded(); });
}

void TurnsLeftText::OnDestroy() {
  if (CardController* player = _playerCardController.get()) player->TurnEnded.Remove(this);
}

void TurnsLeftText::SetAmount(int amount) {
  _shownAmount = amount;
  if (TextLocalizerUI* text = _textLocalizerUI.get()) text->SetAmount(amount);
}

void TurnsLeftText::TurnEnded() {
  if (!_active) return;
  // The counter drops at once, while the shown amount follows only at the animation's peak, so the
  // two differ for a moment.
  _turnsLeftCounter = std::max(0, _turnsLeftCounter - 1);
  if (_battleFinished && _battleFinished()) {
    // A stopped animation may leave the caption anywhere between scale 1 and 1.5, so the scale is
    // put back by hand before the number is set directly.
    StopRoutine(_animation);
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    SetAmount(_turnsLeftCounter);
    return;
  }
  // A turn that ends during the animation restarts it. The number the old run had not yet shown is
  // skipped, and the new run starts from scale 1.
  StopRoutine(_animation);
  _animation = StartRoutine(IE_Animate(_turnsLeftCounter));
}

engine::Routine TurnsLeftText::IE_Scale(float from, float to) {
  const double start = time().time();
  while (true) {
    // With the 0.3 s scale time, 0.15 s in gives p = 0.5, so going from 1 to 1.5 the scale is
    // 1.25. The clamp makes the last step land exactly on the end scale.
    const float p = static_cast<float>(std::clamp((time().time() - start) / _scaleTime, 0.0, 1.0));
    const float scale = from + (to - from) * p;
    transform().SetLocalScale({scale, scale, scale});
    if (p >= 1.0f) break;
    co_await engine::NextFrame{};
  }
}

// Grows for 0.3 s, holds 0.1 s, changes the number about 0.4 s in, holds 0.2 s more and shrinks
// for 0.3 s.
engine::Routine TurnsLeftText::IE_Animate(int amount) {
  co_await IE_Scale(1.0f, _scaleSize);
  co_await engine::WaitForSeconds(0.1);
  SetAmount(amount);
  co_await engine::WaitForSeconds(_waitTime);
  co_await IE_Scale(_scaleSize, 1.0f);
}

TurnsLeftText* TurnsLeftText::Build(engine::GameObject* parent, CardController* playerCardController,
                                    std::function<bool()> battleFinished, int maxTurns) {
  TextLocalizerUI* text = ui_parts::LocalisedCaption(ui_parts::Centre(parent, "Turns Left", {}, {420.0f, 90.0f}), {},
                                                     44.0f, HexColor("#F4F1DE"));
  engine::GameObject& object = text->gameObject();
  object.rectTransform()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  object.rectTransform()->SetAnchoredPosition({-230.0f, -70.0f});
  auto* turnsLeft = object.AddComponent<TurnsLeftText>();
  turnsLeft->Setup(text, playerCardController, std::move(battleFinished), maxTurns);
  return turnsLeft;
}

}  // namespace vestrel
