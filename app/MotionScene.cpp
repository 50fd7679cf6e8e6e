#include "app/MotionScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/combat/CardAnimator.h"
#include "game/combat/CardViewBuilder.h"
#include "game/combat/VFXAnimator.h"
#include "game/combat/VestrelCard.h"
#include "game/combat/VestrelCardFace.h"
#include "game/ui/general/ScreenCanvas.h"

namespace vestrel {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float PAUSE = 0.6f;
// The board's canvas units in one world unit of the battle's camera: the lunge's lengthening is
// given per world unit.
constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 190.0f;
constexpr float DISTANCE_MULTIPLIER = 0.5f;
constexpr int HAND_CARDS = 4;

// Goes round the motions, one after another, for ever.
class MotionShowcase : public engine::Component {
public:
  CardAnimator* animator = nullptr;
  VFXAnimator* effects = nullptr;
  std::vector<VestrelCard*> player, enemy, hand;
  VestrelCard* deck = nullptr;
  GameObject* handRoot = nullptr;
  engine::Canvas* canvas = nullptr;

protected:
  void Start() override {
    // Positions are screen pixels here: a world unit is that many canvas units at the canvas's scale.
    const float pixelsPerWorldUnit = CANVAS_UNITS_PER_WORLD_UNIT * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
    animator->SetDistanceMultiplier(DISTANCE_MULTIPLIER / pixelsPerWorldUnit);
    StartRoutine(IE_Loop());
  }

private:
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
    auto done = std::make_shared<bool>(false);
    int shown = 0;
    while (true) {
      // A melee lunge: scale up, out to the target, the slash at the hit, back.
      *done = false;
      animator->PlayScaleUpAnimation(*player[0], nullptr);
      co_await engine::WaitForSeconds(0.2f);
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
      effects->PlayTemplate("Healing", &player[1]->gameObject(), {player[0], player[1], player[2]}, nullptr, nullptr);
      co_await engine::WaitForSeconds(PAUSE);

      // The counter on the enemy's board turns over.
      *done = false;
      animator->PlayFlipAnimation(*enemy[1], [flag = done.get()] { *flag = true; });
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      co_await engine::WaitForSeconds(PAUSE);

      // A draw: the deck's top card flies into the hand, which fans out anew.
      *done = false;
      shown = shown % HAND_CARDS + 1;
      if (shown == 1) {
        for (VestrelCard* card : hand) card->gameObject().SetActive(false);
      }
      VestrelCard* next = hand[static_cast<std::size_t>(shown - 1)];
      std::vector<Vector3> tilts;
      const std::vector<Vector3> places = Fan(shown, &tilts);
      next->gameObject().transform().SetLocalPosition(places.back());
      next->gameObject().transform().SetLocalEulerAngles(tilts.back());
      animator->AnimateMovement(*deck, next, false, [flag = done.get()] { *flag = true; });
      std::vector<VestrelCard*> fanned(hand.begin(), hand.begin() + shown - 1);
      std::vector<Vector3> fannedPlaces(places.begin(), places.end() - 1);
      std::vector<Vector3> fannedTilts(tilts.begin(), tilts.end() - 1);
      animator->AnimateHandMovement(fanned, fannedPlaces, fannedTilts, nullptr);
      co_await engine::WaitUntil([flag = done.get()] { return *flag; });
      next->gameObject().SetActive(true);
      for (int i = 0; i < shown; ++i) hand[static_cast<std::size_t>(i)]->SetHighlighted(i % 2 == 0, false);
      co_await engine::WaitForSeconds(PAUSE * 2.0f);
    }
  }
};

GameObject* Place(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(position, size);
  return object;
}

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
  GameObject* background = scene.CreateUIObject("Background", root);
  background->rectTransform()->Stretch();
  auto* picture = background->AddComponent<engine::Image>();
  picture->SetTexturePath("Pictures/Backgrounds/Jungle");
  picture->SetRaycastTarget(false);

  GameObject* board = Place(scene, "Board", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  auto* showcase = scene.CreateGameObject("Motions")->AddComponent<MotionShowcase>();
  showcase->canvas = canvas;
  const std::vector<std::string> enemyCards{"CoyoteRaider", "ClaySoldier", "BonePriest"};
  const std::vector<std::string> playerCards{"AtlatlHunter", "ConchHerald", "BoneWalker"};
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 300.0f;
    showcase->enemy.push_back(Card(scene, board, enemyCards[static_cast<std::size_t>(i)], {x, 470.0f}, false));
    showcase->player.push_back(Card(scene, board, playerCards[static_cast<std::size_t>(i)], {x, -80.0f}, false));
  }
  showcase->handRoot = Place(scene, "Hand", board, {0.0f, -650.0f}, {900.0f, 300.0f});
  const std::vector<std::string> handCards{"EveningPrayer", "CacaoMerchant", "BloodPact", "CursedColossus"};
  for (int i = 0; i < HAND_CARDS; ++i) {
    GameObject* slot = Place(scene, "Slot", showcase->handRoot, {0.0f, 0.0f}, {10.0f, 10.0f});
    VestrelCard* card = Card(scene, slot, handCards[static_cast<std::size_t>(i)], {0.0f, 0.0f}, false);
    card->gameObject().transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    card->gameObject().SetActive(false);
    showcase->hand.push_back(card);
  }
  showcase->deck = Card(scene, board, "CallOfMictlan", {400.0f, -330.0f}, true);
  showcase->deck->gameObject().transform().SetLocalScale({0.7f, 0.7f, 1.0f});

  GameObject* top = Place(scene, "Top Field", root, {0.0f, 0.0f}, {10.0f, 10.0f});
  std::vector<VestrelCard*> proxies;
  for (int i = 0; i < 3; ++i) proxies.push_back(Card(scene, top, "", {0.0f, 0.0f}, false));
  GameObject* effectsRoot = Place(scene, "Effects", root, {0.0f, 0.0f}, {10.0f, 10.0f});

  GameObject* systems = scene.CreateGameObject("Scene Systems");
  showcase->animator = systems->AddComponent<CardAnimator>();
  showcase->animator->SetTopField(top);
  showcase->animator->SetAnimationVestrelCards(proxies);
  showcase->effects = systems->AddComponent<VFXAnimator>();
  showcase->effects->SetEffectsRoot(effectsRoot);
}

void RegisterMotionScene(engine::SceneManager& scenes) {
  scenes.RegisterScene(MOTION_SCENE_NAME, [](engine::Scene& scene) { BuildMotionScene(scene); });
}

}  // namespace vestrel
