/*
 * Plays the battle's card animations and effects in an endless round on a fixed board.
 * BuildMotionScene lays out cards, portrait, effect layer and animators and hands them to a
 * MotionShowcase component, whose Start launches the coroutine IE_Loop. The loop starts one motion
 * at a time through the animators and sleeps until a callback sets a shared flag, or for a fixed
 * pause where there is no callback. Marks and the cards in the hand carry over between steps, so
 * the order of the steps within a round matters.
 */
#include "app/MotionScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/battle/view/vfx/MagmaEruptionAnimation.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr Vector2 CENTRE{0.5f, 0.5f};
// Seconds between motions; the loop also uses it halved (0.3) and doubled (1.2).
constexpr float PAUSE = 0.6f;
// The board's canvas units in one world unit of the battle's camera: the lunge's lengthening is
// given per world unit.
constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 190.0f;
constexpr float DISTANCE_MULTIPLIER = 0.5f;
// BuildMotionScene needs a name in handCards for each of these, and IE_Loop wraps its count of
// drawn cards at this number.
constexpr int HAND_CARDS = 4;

// Goes round the motions, one after another, for ever.
class MotionShowcase : public engine::Component {
public:
  // BuildMotionScene fills these fields after adding the component. Apart from canvas they are
  // used without a null check, so they must be set before Start runs.
  CardAnimator* animator = nullptr;
  VFXAnimator* effects = nullptr;
  // player and enemy hold three cards each, left to right, and the loop picks them by fixed index.
  std::vector<VestrelCard*> player, enemy, hand;
  VestrelCard* deck = nullptr;
  GameObject* handRoot = nullptr;
  engine::Canvas* canvas = nullptr;
  HeroAvatar* portrait = nullptr;
  // Only asked whose side it is: the opponent's reforge runs upside down.
  CardController* opponentSide = nullptr;

protected:
  void Start() override {
    // Positions are screen pixels here: a world unit is that many canvas units at the canvas's scale.
    const float pixelsPerWorldUnit = CANVAS_UNITS_PER_WORLD_UNIT * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
    // Dividing turns the factor per world unit into one per pixel, so the lunge does not depend on
    // the screen's size. At canvas scale 2 a world unit is 380 pixels and the factor 0.5 / 380; a
    // card 380 pixels away still counts 0.5, as one 190 pixels away does at scale 1.
    animator->SetDistanceMultiplier(DISTANCE_MULTIPLIER / pixelsPerWorldUnit);
    StartRoutine(IE_Loop());
  }

private:
  // Places for count cards, centred on zero, with a tilt for each appended to tilts, which must
  // come in empty to match by index. The offset a is counted from the middle: four cards give
  // -1.5, -0.5, 0.5 and 1.5, so x runs -255, -85, 85, 255, the outer cards sit 30 down and the
  // inner ones 10, and the tilts are 12, 4, -4, -12 degrees. A single card gets zero for all of
  // them.
  std::vector<Vector3> Fan(int count, std::vector<Vector3>* tilts) const {
    std::vector<Vector3> places;
    for (int i = 0; i < count; ++i) {
      const float a = static_cast<float>(i) - static_cast<float>(count) * 0.5f + 0.5f;
      places.push_back({a * 170.0f, -20.0f * (a < 0 ? -a : a), 0.0f});
      tilts->push_back({0.0f, 0.0f, -8.0f * a});
    }
    return places;
  }

  engine::Routine IE_Loop() {
    // One flag serves every wait in the loop. It must be cleared before the motion that sets it is
    // started: left true from the step before, it would let the next WaitUntil pass at once.
    auto done = std::make_shared<bool>(false);
    int shown = 0;
    while (true) {
      // A melee lunge: scale up, out to the target, the slash at the hit, back.
      *done = false;
      animator->PlayScaleUpAnimation(*player[0], nullptr);
      co_await engine::WaitForSeconds(0.2f);
      // The first callback plays the slash and the second ends the wait, so the loop waits for the
      // lunge and not for the slash.
      animator->PlayAttackAnimation(
          *player[0], {enemy[1]}, [this] { effects->PlayTemplate("MeleeAttack", &enemy[1]->gameObject(), {enemy[1]}, nullptr, nullptr); },
          [flag = done.get()] { *flag = true; });
      animator->PlayScaleDownAnimation(*player[0], nullptr);
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      co_await engine::WaitForSeconds(PAUSE);

      // A ranged volley at two targets, and a bolt.
      *done = false;
      effects->PlayTemplate("RangedAttack", &player[2]->gameObject(), {enemy[0], enemy[2]}, nullptr,
                            [flag = done.get()](const auto&) { *flag = true; });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      co_await engine::WaitForSeconds(PAUSE);
      *done = false;
      effects->PlayTemplate("Firebolt", &player[1]->gameObject(), {enemy[2]}, nullptr,
                            [flag = done.get()](const auto&) { *flag = true; });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      // No callback is passed here, so the pause alone gives the healing its time on screen.
      effects->PlayTemplate("Healing", &player[1]->gameObject(), {player[0], player[1], player[2]}, nullptr, nullptr);
      co_await engine::WaitForSeconds(PAUSE);

      // Lasting marks: frost on a foe, a guard, an enraged border and a spell barrier; they ride
      // on their cards through the moves below.
      co_await IE_Mark("FrostTrap", &player[1]->gameObject(), enemy[0], [](VestrelCard& c, ImpactParticle* m) { c.Freeze(m); });
      co_await IE_Mark("GuardMark", &player[0]->gameObject(), player[0], [](VestrelCard& c, ImpactParticle* m) { c.SetGuardActive(m); });
      co_await IE_Mark("EnrageBorder", &player[2]->gameObject(), player[2], [](VestrelCard& c, ImpactParticle* m) { c.SetEnraged(0, m); });
      co_await IE_Mark("SpellBarrier", &player[1]->gameObject(), player[1], [](VestrelCard& c, ImpactParticle* m) { c.ProtectFromSpells(m); });

      // The portrait: mana, energy and life gained, life lost, then its skill: it grows, a solar
      // flame rises from it, and it shrinks back.
      for (AvatarVFXType type : {AvatarVFXType::RestoreMana, AvatarVFXType::RestoreEnergy, AvatarVFXType::RestoreHealth,
                                 AvatarVFXType::LoseHealth}) {
        *done = false;
        effects->PlayAvatarAnimation(type, *portrait, [flag = done.get()](const auto&) { *flag = true; });
        co_await engine::WaitUntil([flag = done.get()] { return *flag; });
        co_await engine::WaitForSeconds(PAUSE * 0.5f);
      }
      *done = false;
      // The flare waits for the growth to end, so it rises from the portrait at full size.
      portrait->PlayScaleUpAnimation([flag = done.get()] { *flag = true; });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      *done = false;
      effects->PlayTemplate("SolarFlare", &portrait->gameObject(), {portrait}, nullptr,
                            [flag = done.get()](const auto&) { *flag = true; });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      portrait->PlayScaleDownAnimation(nullptr);
      co_await engine::WaitForSeconds(PAUSE);

      // A thrown-back hit, the quake, the reforge on the opponent's side, and an eruption that
      // cracks the enemy's row and goes off a moment later.
      *done = false;
      effects->PlayReboundAnimation(&enemy[1]->gameObject(), {player[0]}, nullptr,
                                    [flag = done.get()](const auto&) { *flag = true; });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      co_await engine::WaitForSeconds(PAUSE);
      *done = false;
      effects->PlayTemplate("EarthShatter", &player[1]->gameObject(), {enemy[0], enemy[1], enemy[2]}, nullptr,
                            [flag = done.get()](const auto&) { *flag = true; });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      effects->PlayTemplate("Reforge", &enemy[1]->gameObject(), {enemy[1]}, opponentSide, nullptr);
      co_await engine::WaitForSeconds(PAUSE);
      // The eruption comes in two stages: the template's callback delivers the cracks, and
      // IE_Activate sets them off 1.2 seconds later. The ref carries the component from one to the
      // other; it is shared with the callback, which fills it while this coroutine is suspended.
      auto cracks = std::make_shared<engine::Ref<MagmaEruptionAnimation>>();
      *done = false;
      effects->PlayTemplate("MagmaEruption", &player[1]->gameObject(), {enemy[1]}, nullptr,
                            [flag = done.get(), cracks](const std::vector<ImpactParticle*>& parts) {
                              // With no first part the ref stays unset, but the flag is still
                              // raised so that the loop does not hang.
                              if (!parts.empty() && parts[0] != nullptr) {
                                *cracks = parts[0]->gameObject().GetComponent<MagmaEruptionAnimation>();
                              }
                              *flag = true;
                            });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      co_await engine::WaitForSeconds(PAUSE * 2.0f);
      co_await MagmaEruptionAnimation::IE_Activate(*cracks, nullptr);
      co_await engine::WaitForSeconds(PAUSE);

      // The counter on the enemy's board turns over.
      *done = false;
      animator->PlayFlipAnimation(*enemy[1], [flag = done.get()] { *flag = true; });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      co_await engine::WaitForSeconds(PAUSE);

      // A draw: the deck's top card flies into the hand, which fans out anew.
      *done = false;
      // Counts 1, 2, 3, 4 and then 1 again. On coming back to 1 the whole hand is hidden, so the
      // draw starts from an empty one.
      shown = shown % HAND_CARDS + 1;
      if (shown == 1) {
        for (VestrelCard* card : hand) card->gameObject().SetActive(false);
      }
      VestrelCard* next = hand[static_cast<std::size_t>(shown - 1)];
      std::vector<Vector3> tilts;
      const std::vector<Vector3> places = Fan(shown, &tilts);
      // The new card takes the rightmost place while still hidden, and gets it before the flight
      // starts because it is the flight's destination. It is switched on only after the landing,
      // or it would be seen in the hand while it is still flying there.
      next->gameObject().transform().SetLocalPosition(places.back());
      next->gameObject().transform().SetLocalEulerAngles(tilts.back());
      animator->AnimateMovement(*deck, next, false, [flag = done.get()] { *flag = true; });
      // The cards already held move over to the remaining places. On the third draw they go from x
      // -85 and 85 to -170 and 0, and the new one lands at 170. The three lists must stay equally
      // long; on the first draw all are empty.
      std::vector<VestrelCard*> fanned(hand.begin(), hand.begin() + shown - 1);
      std::vector<Vector3> fannedPlaces(places.begin(), places.end() - 1);
      std::vector<Vector3> fannedTilts(tilts.begin(), tilts.end() - 1);
      animator->AnimateHandMovement(fanned, fannedPlaces, fannedTilts, nullptr);
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      next->gameObject().SetActive(true);
      for (int i = 0; i < shown; ++i) hand[static_cast<std::size_t>(i)]->SetHighlighted(i % 2 == 0, false);
      co_await engine::WaitForSeconds(PAUSE * 2.0f);

      // The turn's end takes the marks: the frost melts, the others go at once. The first card
      // keeps its guard, which rides along on its next lunge above the travelling cards.
      for (VestrelCard* card : {player[1], player[2], enemy[0], enemy[1], enemy[2]}) {
        // All three calls go to every card in the list, whichever marks it carries; enemy[1] was
        // given none above.
        card->RemoveStartTurnAnimations();
        card->RemoveEndTurnAnimations();
        card->RemoveEnragedAnimation();
      }
    }
  }

  // Plays an effect on one card, waits until it reports its particles, and passes the first to
  // keep, which attaches it to the card as a lasting mark. The parameters are taken by value so
  // that they live in the coroutine's frame across the waits. An empty particle list leaves the
  // ref unset but still ends the wait, and keep is called all the same.
  engine::Routine IE_Mark(std::string name, GameObject* from, VestrelCard* card,
                          std::function<void(VestrelCard&, ImpactParticle*)> keep) {
    auto landed = std::make_shared<bool>(false);
    auto mark = std::make_shared<engine::Ref<ImpactParticle>>();
    effects->PlayTemplate(name, from, {card}, nullptr, [landed, mark](const std::vector<ImpactParticle*>& parts) {
      if (!parts.empty()) *mark = parts[0];
      *landed = true;
    });
    co_await engine::WaitUntil([flag = landed.get()] { return *flag; });
    keep(*card, mark->get());
    co_await engine::WaitForSeconds(PAUSE * 0.5f);
  }
};

// Builds a card view under parent and puts it at the given anchored position. The back picture is
// set on both the card and its face. An empty name skips the battle data, which gives the blank
// cards used for travelling.
VestrelCard* Card(engine::Scene& scene, GameObject* parent, const std::string& name, Vector2 at, bool faceDown) {
  VestrelCardFace* face = CardViewBuilder::Build(scene, parent, name);
  face->gameObject().rectTransform()->SetAnchoredPosition(at);
  VestrelCard* card = face->card();
  card->SetBacksideSprite("Pictures/CardBacks/StandardBack");
  face->SetBacksideSprite("Pictures/CardBacks/StandardBack");
  if (!name.empty()) face->SetCardBattleData(std::make_shared<CardBattleData>(CardData(name, 2, -1)), faceDown, nullptr);
  return card;
}

}  // namespace

void BuildMotionScene(engine::Scene& scene) {
  GameObject* root = MakeScreenCanvas(scene, "Canvas", Vector2{1080.0f, 1920.0f});
  auto* canvas = root->GetComponent<engine::Canvas>();
  ui_parts::Fill(ui_parts::Stretched(root, "Background"), engine::Color::White())->SetTexturePath("Pictures/Backgrounds/Jungle");

  GameObject* board = ui_parts::Place(root, "Board", CENTRE, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  // Added before the animators exist, which works as long as Start runs only after this function
  // has filled in the rest.
  auto* showcase = scene.CreateGameObject("Motions")->AddComponent<MotionShowcase>();
  showcase->canvas = canvas;
  const std::vector<std::string> enemyCards{"CoyoteRaider", "ClaySoldier", "BonePriest"};
  const std::vector<std::string> playerCards{"AtlatlHunter", "ConchHerald", "BoneWalker"};
  for (int i = 0; i < 3; ++i) {
    // Gives x of -300, 0 and 300, so both rows line up in columns.
    const float x = (static_cast<float>(i) - 1.0f) * 300.0f;
    showcase->enemy.push_back(Card(scene, board, enemyCards[static_cast<std::size_t>(i)], {x, 470.0f}, false));
    showcase->player.push_back(Card(scene, board, playerCards[static_cast<std::size_t>(i)], {x, -80.0f}, false));
  }
  showcase->handRoot = ui_parts::Place(board, "Hand", CENTRE, {0.0f, -650.0f}, {900.0f, 300.0f});
  const std::vector<std::string> handCards{"EveningPrayer", "CacaoMerchant", "BloodPact", "CursedColossus"};
  for (int i = 0; i < HAND_CARDS; ++i) {
    // Every slot sits at the hand's centre; the cards spread out only through the local positions
    // that IE_Loop sets from Fan.
    GameObject* slot = ui_parts::Place(showcase->handRoot, "Slot", CENTRE, {0.0f, 0.0f}, {10.0f, 10.0f});
    VestrelCard* card = Card(scene, slot, handCards[static_cast<std::size_t>(i)], {0.0f, 0.0f}, false);
    card->gameObject().transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    card->gameObject().SetActive(false);
    showcase->hand.push_back(card);
  }
  showcase->deck = Card(scene, board, "CallOfMictlan", {400.0f, -330.0f}, true);
  showcase->deck->gameObject().transform().SetLocalScale({0.7f, 0.7f, 1.0f});

  // The portrait, between the player's row and the hand.
  GameObject* portraitObject = ui_parts::Place(board, "Portrait", CENTRE, {-380.0f, -360.0f}, {220.0f, 220.0f});
  GameObject* portraitPicture = ui_parts::Place(portraitObject, "Picture", CENTRE, {0.0f, 0.0f}, {200.0f, 200.0f});
  ui_parts::Fill(portraitPicture, engine::Color::White())->SetTexturePath("Pictures/Heroes/Itzel_avatar");
  showcase->portrait = portraitObject->AddComponent<HeroAvatar>();
  showcase->portrait->SetAvatarParent(portraitPicture);

  // The effects draw over the board but under the travelling cards; a mark whose card travels
  // leaves this order for a canvas of its own above them.
  GameObject* effectsRoot = ui_parts::Place(root, "Effects", CENTRE, {0.0f, 0.0f}, {10.0f, 10.0f});
  GameObject* top = ui_parts::Place(root, "Top Field", CENTRE, {0.0f, 0.0f}, {10.0f, 10.0f});
  std::vector<VestrelCard*> proxies;
  for (int i = 0; i < 3; ++i) proxies.push_back(Card(scene, top, "", {0.0f, 0.0f}, false));
  GameObject* sides = scene.CreateGameObject("Sides");
  // Switched off before the controller is added, and not switched on again here: the controller is
  // needed only for the isPlayer value given to Setup.
  sides->SetActive(false);
  showcase->opponentSide = sides->AddComponent<CardController>();
  CardController::References opponent;
  opponent.isPlayer = false;
  showcase->opponentSide->Setup(opponent);

  GameObject* systems = scene.CreateGameObject("Scene Systems");
  showcase->animator = systems->AddComponent<CardAnimator>();
  showcase->animator->SetTopField(top);
  // These are the blank cards under Top Field, which the animator gets for its travelling motions.
  showcase->animator->SetAnimationVestrelCards(proxies);
  showcase->effects = systems->AddComponent<VFXAnimator>();
  showcase->effects->SetEffectsRoot(effectsRoot);
}

void RegisterMotionScene(engine::SceneManager& scenes) {
  scenes.RegisterScene(MOTION_SCENE_NAME, [](engine::Scene& scene) { BuildMotionScene(scene); });
}

}  // namespace vestrel
