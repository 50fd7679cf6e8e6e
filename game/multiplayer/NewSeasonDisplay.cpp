/*
 * Plays the reveal of a new season and lets the player close it once the reveal is over. Start
 * fills in the saved rank and the season number, then launches IE_Animate, which queues the fades
 * on one tween sequence. The sequence's last callback sets _animationFinished, the flag HideUI
 * waits for. Enabling the display again goes back through Start, so the texts are refreshed along
 * with the animation.
 */
#include "game/multiplayer/NewSeasonDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/multiplayer/RankDisplay.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel {

namespace {

constexpr float BACKDROP_FADE = 0.25f;

// The getter and setter hold the text weakly, so a tween step that runs after the text is gone
// changes nothing.
engine::Tween FadeTo(engine::Tweens& tweens, engine::Text* text, float alpha, double duration) {
  engine::Ref<engine::Text> ref(text);
  return tweens
      .TweenAlpha([ref] { return ref ? ref->color() : engine::Color{}; },
                  [ref](engine::Color c) { if (engine::Text* t = ref.get()) t->SetColor(c); }, alpha, duration)
      .SetLink(&text->gameObject());
}

void MakeClear(engine::Text* text) {
  engine::Color clear = text->color();
  clear.a = 0.0f;
  text->SetColor(clear);
}

}  // namespace

void NewSeasonDisplay::SetParts(const Parts& parts) {
  _UI = parts.ui;
  _seasonText = parts.seasonText;
  _newSeasonHasBegunText = parts.newSeasonHasBegunText;
  _currentRankText = parts.currentRankText;
  _rankDisplay = parts.rankDisplay;
}

void NewSeasonDisplay::OnAfterEnable() {
  // The first enabling comes before Start has run. Without this check the reveal would be started
  // twice on the first showing.
  if (!_started) return;
  _animationFinished = false;
  if (engine::GameObject* ui = _UI.get()) ui->SetActive(true);
  Start();
}

void NewSeasonDisplay::Start() {
  _started = true;
  if (RankDisplay* badge = _rankDisplay.get()) badge->SetUI(SaveMaster::rankedPvPData().currentRank());
  if (TextLocalizerUI* season = _seasonText.get()) {
    // The text is copied, given the season number and set back, which keeps its localisation key.
    LocalisedString text = season->localisedString();
    text.SetAmount(MultiplayerSettingsSO::GetSeasonNr());
    season->SetLocalisedString(text);
  }
  StartRoutine(IE_Animate());
}

engine::Routine NewSeasonDisplay::IE_Animate() {
  engine::Tweens& tweens = engine::Tweens::For(*this);
  if (FadePanel* backdrop = _fadePanel.get()) backdrop->Darken(BACKDROP_FADE);
  if (RankDisplay* badge = _rankDisplay.get()) badge->gameObject().SetActive(false);
  engine::Text* begun = _newSeasonHasBegunText.get();
  engine::Text* rank = _currentRankText.get();
  // Read before MakeClear zeroes it, as this is the alpha the fades return to. The rank text is
  // faded to the same alpha.
  const float alpha = begun != nullptr ? begun->color().a : 1.0f;
  if (begun != nullptr) MakeClear(begun);
  if (rank != nullptr) MakeClear(rank);

  engine::Sequence sequence = tweens.CreateSequence();
  if (begun != nullptr) sequence.Append(FadeTo(tweens, begun, alpha, COLOR_ANIM_DURATION));
  if (RankDisplay* badge = _rankDisplay.get()) badge->ShowRankUpAnimation(sequence);
  sequence.AppendInterval(0.3);
  if (rank != nullptr) sequence.Append(FadeTo(tweens, rank, alpha, COLOR_ANIM_DURATION));
  engine::Ref<NewSeasonDisplay> self(this);
  // With every part present this fires about 2.1 s in: 0.5 for the first text, 0.5 + 0.3 for the
  // badge, 0.3 pause, 0.5 for the rank text.
  sequence.AppendCallback([self] { if (NewSeasonDisplay* d = self.get()) d->_animationFinished = true; });
  sequence.SetLink(&gameObject());
  // Timed apart from the sequence: 0.9 s falls while the badge's text is fading in, between 0.5
  // and 1.0 s. Changing the fade durations does not move the sound.
  co_await engine::WaitForSeconds(0.9);
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PopupAppear);
}

void NewSeasonDisplay::HideUI() {
  if (!_animationFinished) return;
  if (engine::GameObject* ui = _UI.get()) ui->SetActive(false);
  if (FadePanel* backdrop = _fadePanel.get()) backdrop->Brighten(BACKDROP_FADE);
  // Off once the backdrop has brightened, so a later Show starts over.
  engine::Ref<NewSeasonDisplay> self(this);
  engine::Tweens::For(*this).DelayedCall(BACKDROP_FADE, [self] { if (NewSeasonDisplay* d = self.get()) d->Hide(); });
}

}  // namespace vestrel
