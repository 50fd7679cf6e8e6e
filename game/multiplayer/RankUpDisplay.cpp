/*
 * Celebrates a raised rank by revealing the badge, the rewards caption and the reward item in one
 * tween sequence. Start loads the saved rank and its reward into the parts, then IE_Animate
 * shrinks them and grows them back in turn, with two sounds timed beside the sequence. The
 * sequence's last callback sets _animationFinished, which unlocks HideUI. Closing releases the
 * battle rewards that were held back and hides the display after the backdrop fade.
 */
#include "game/multiplayer/RankUpDisplay.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/multiplayer/RankDisplay.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/BattleRewardsManager.h"
#include "game/ui/ItemBox.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel {

namespace {

constexpr float BACKDROP_FADE = 0.25f;

void PlayPopupAppear() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PopupAppear);
}

}  // namespace

void RankUpDisplay::SetParts(const Parts& parts) {
  _UI = parts.ui;
  _rankDisplay = parts.rankDisplay;
  _rewardsText = parts.rewardsText;
  _itemBox = parts.itemBox;
  _battleRewardsManager = parts.battleRewardsManager;
}

void RankUpDisplay::Start() {
  const int rank = SaveMaster::rankedPvPData().currentRank();
  if (RankDisplay* badge = _rankDisplay.get()) badge->SetUI(rank);
  if (ItemBox* box = _itemBox.get()) {
    const std::vector<ItemData> reward = MultiplayerSettingsSO::GetPreviousRankUpReward(rank);
    // The box shows one item, the first of the reward. An empty reward leaves the box as it was.
    if (!reward.empty()) box->SetItem(reward.front());
  }
  StartRoutine(IE_Animate());
}

engine::Routine RankUpDisplay::IE_Animate() {
  engine::Tweens& tweens = engine::Tweens::For(*this);
  ItemBox* box = _itemBox.get();
  // The box's own scale is remembered before it is zeroed, since it need not be 1. The caption, in
  // contrast, grows to exactly 1.
  const engine::Vector3 boxScale = box != nullptr ? box->transform().localScale() : engine::Vector3{1.0f, 1.0f, 1.0f};
  if (engine::GameObject* caption = _rewardsText.get()) caption->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  if (box != nullptr) box->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  if (RankDisplay* badge = _rankDisplay.get()) badge->gameObject().SetActive(false);
  // The parts are hidden before this wait, so they are not seen at full size in the first frame.
  // After it they are fetched again from their references, as they may have been destroyed
  // meanwhile.
  co_await engine::NextFrame{};

  if (FadePanel* backdrop = _fadePanel.get()) backdrop->Darken(BACKDROP_FADE);
  // With all parts present it lasts 1.8 s: badge 0.8, pause 0.3, caption 0.3, pause 0.1, box 0.3.
  engine::Sequence sequence = tweens.CreateSequence();
  if (RankDisplay* badge = _rankDisplay.get()) badge->ShowRankUpAnimation(sequence);
  sequence.AppendInterval(REWARDS_ANIM_DELAY);
  if (engine::GameObject* caption = _rewardsText.get()) {
    sequence.Append(tweens.Scale(caption->transform(), 1.0f, SCALE_ANIM_DURATION).SetEase(engine::Ease::OutBack));
  }
  sequence.AppendInterval(0.1);
  if (ItemBox* b = _itemBox.get()) {
    sequence.Append(tweens.Scale(b->transform(), boxScale, SCALE_ANIM_DURATION).SetEase(engine::Ease::OutBack));
  }
  engine::Ref<RankUpDisplay> self(this);
  sequence.AppendCallback([self] { if (RankUpDisplay* d = self.get()) d->_animationFinished = true; });
  sequence.SetLink(&gameObject());
  // The first sound comes at 0.4 s, during the badge's text fade. The second comes at 0.4 + 1.1 =
  // 1.5 s, just as the box starts to grow.
  co_await engine::WaitForSeconds(0.4);
  PlayPopupAppear();
  co_await engine::WaitForSeconds(1.1);
  PlayPopupAppear();
}

void RankUpDisplay::HideUI() {
  // Ignoring an early close also keeps the rewards popup from opening on top of a running reveal.
  if (!_animationFinished) return;
  if (engine::GameObject* ui = _UI.get()) ui->SetActive(false);
  if (FadePanel* backdrop = _fadePanel.get()) backdrop->Brighten(BACKDROP_FADE);
  // The hold is lifted first: the rewards that waited for this screen show now.
  SaveMaster::rankedPvPData().ResetHoldBattleRewardsManager();
  if (BattleRewardsManager* rewards = _battleRewardsManager.get()) rewards->CheckBattleAndUnclaimedRewards();
  // Off once the backdrop has brightened, so the back key reaches the screens below again.
  engine::Ref<RankUpDisplay> self(this);
  engine::Tweens::For(*this).DelayedCall(BACKDROP_FADE, [self] { if (RankUpDisplay* d = self.get()) d->Hide(); });
}

}  // namespace vestrel
