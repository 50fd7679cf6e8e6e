#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/LogCapture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/vfx/EarthShatterVFX.h"
#include "game/battle/view/vfx/EnrageBorderParticle.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/battle/view/vfx/MagmaEruptionAnimation.h"
#include "game/battle/view/vfx/PlayedVFXAnimation.h"
#include "game/battle/view/vfx/VFXAnimation.h"
#include "game/support/RecordsContent.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

namespace fs = std::filesystem;

constexpr double FRAME = 1.0 / 100.0;

// The parts a played effect leaves in the window: marks that follow their card, the parts put back
// after an aspect change, the copy's end, and the special parts. Cards with records from the
// fixture content; templates written for the test.
class EffectPartsPlayTest : public RecordsContent {
protected:
  void SetUp() override {
    RecordsContent::SetUp();
    ImpactParticle::ClearParticlesToReposition();
    fs::create_directories(root / "Effects" / "Particles");
    Write("Particles/Dot", R"({"looping": true, "rateOverTime": 5, "startSize": 4})");
    Write("Mark", R"({"_impactParticles": [{"_mainParticleSystem": "Effects/Particles/Dot", "_trackSource": true},
                                           {"_mainParticleSystem": "Effects/Particles/Dot", "_trackSource": true}],
                      "_autoDestroy": false})");
    Write("Centred", R"({"_impactParticles": [{"_mainParticleSystem": "Effects/Particles/Dot",
                                              "_animationPosition": "AtCenter"}], "_autoDestroy": false})");
    Write("Magma", R"({"_impactParticles": [{"_special": {"kind": "MagmaEruption",
        "_explosion": "Effects/Particles/Dot", "_loopingCracks": "Effects/Particles/Dot"}}], "_autoDestroy": false})");
    Write("Reforge", R"({"_appearParticle": {"_mainParticleSystem": "Effects/Particles/Dot", "_special": {"kind": "Reforge"}},
                         "_impactParticles": [{"_animationPosition": "AtCenter"}], "_alwaysPlayImpact": true})");
    Write("Flare", R"({"_impactParticles": [{"_special": {"kind": "SolarFlareFlame", "scaleSpeed": 2, "shrinkDelay": 0.3}}]})");
    Write("Quake", R"({"_appearParticle": {"_special": {"kind": "EarthShatter", "_audioClip": "DrumRoll"}},
                       "_impactParticles": [{}]})");
    Write("Border", R"({"_impactParticles": [{"_special": {"kind": "EnrageBorder",
                                                           "_sprite": "Pictures/Effects/EnrageBorder"}}]})");
    source = CardAt({0, 0, 0});
    effects = h.scene().CreateUIObject("Effects Root", canvas);
    animator->SetEffectsRoot(effects);
  }
  void TearDown() override {
    ImpactParticle::ClearParticlesToReposition();
    fs::remove_all(root);
    RecordsContent::TearDown();
  }

  void Write(const std::string& name, const std::string& text) { std::ofstream(root / "Effects" / (name + ".json")) << text; }

  VestrelCard* CardAt(engine::Vector3 at) {
    engine::GameObject* object = h.scene().CreateUIObject("Card", canvas);
    object->transform().SetPosition(at);
    auto* card = object->AddComponent<VestrelCard>();
    card->SetCardBattleData(std::make_shared<CardBattleData>(CardData("Warrior", 1, -1)));
    return card;
  }
  // Plays a template and steps to its impact; the impact parts it reported.
  std::vector<ImpactParticle*> Play(const std::string& name, const std::vector<IDamageable*>& targets,
                                    CardController* side = nullptr) {
    std::vector<ImpactParticle*> parts;
    bool landed = false;
    animator->PlayTemplate(name, &source->gameObject(), targets, side, [&](const std::vector<ImpactParticle*>& got) {
      parts = got;
      landed = true;
    });
    for (int i = 0; i < 200 && !landed; ++i) h.Frame(FRAME);
    EXPECT_TRUE(landed) << name;
    return parts;
  }

  fs::path root = fs::temp_directory_path() / ("vestrel_parts_" + std::to_string(static_cast<long>(::getpid())));
  int made = (fs::create_directories(root), 0);
  EngineHarness h{root};
  engine::GameObject* canvas = [this] {
    engine::GameObject* object = h.scene().CreateUIObject("Canvas");
    object->AddComponent<engine::Canvas>();
    return object;
  }();
  VFXAnimator* animator = h.scene().CreateGameObject("Effects")->AddComponent<VFXAnimator>();
  VestrelCard* source = nullptr;
  engine::GameObject* effects = nullptr;
};

// A mark rides on its card: its place, its scale times the scale it started with, and its layer,
// which leaves the board's draw order while the card moves and comes back after. A card that dies
// is no longer followed; a part at the centre follows nothing.
TEST_F(EffectPartsPlayTest, AMarkFollowsItsCardsPlaceScaleAndLayer) {
  VestrelCard* card = CardAt({100, 50, 0});
  const auto parts = Play("Mark", {card});
  ASSERT_EQ(parts.size(), 1u);
  ImpactParticle* mark = parts[0];
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->trackingSource(), card);
  EXPECT_EQ(mark->layer(), ImpactParticle::UI_LAYER);
  mark->gameObject().transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  mark->Track(card);  // the scale it follows from

  card->gameObject().transform().SetPosition({300, -20, 0});
  card->gameObject().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  card->SetIsAnimating(true);
  h.Frame(FRAME);
  EXPECT_NEAR(mark->gameObject().transform().position().x, 300.0f, 1e-3f);
  EXPECT_NEAR(mark->gameObject().transform().position().y, -20.0f, 1e-3f);
  EXPECT_NEAR(mark->gameObject().transform().localScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(mark->layer(), ImpactParticle::VFX_LAYER);
  EXPECT_EQ(mark->gameObject().layer(), ImpactParticle::VFX_LAYER);
  EXPECT_EQ(mark->objToDisableEarly()->layer(), ImpactParticle::VFX_LAYER) << "every object of the part";
  auto* own = mark->gameObject().GetComponent<engine::Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->overrideSorting()) << "drawn above the travelling cards";

  card->SetIsAnimating(false);
  h.Frame(FRAME);
  EXPECT_EQ(mark->layer(), ImpactParticle::UI_LAYER);
  EXPECT_FALSE(own->overrideSorting()) << "back in the board's order";

  card->SetHealth(0);
  card->gameObject().transform().SetPosition({-400, 0, 0});
  h.Frame(FRAME);
  EXPECT_EQ(mark->trackingSource(), nullptr);
  EXPECT_NEAR(mark->gameObject().transform().position().x, 300.0f, 1e-3f) << "a dead card is not followed";

  VestrelCard* other = CardAt({-100, 0, 0});
  const auto centred = Play("Centred", {other});
  ASSERT_EQ(centred.size(), 1u);
  EXPECT_EQ(centred[0]->trackingSource(), nullptr);
  other->gameObject().transform().SetPosition({50, 50, 0});
  h.Frame(FRAME);
  EXPECT_NEAR(centred[0]->gameObject().transform().position().x, 0.0f, 1e-3f);
}

// Parts played at a target are put back at it after an aspect change; a part taken away leaves the
// list, and the list empties when a scene's fitting starts.
TEST_F(EffectPartsPlayTest, PartsAtTheirTargetsArePutBackAfterAnAspectChange) {
  VestrelCard* left = CardAt({-200, 0, 0});
  VestrelCard* right = CardAt({200, 0, 0});
  auto parts = Play("Mark", {left, right});
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(ImpactParticle::particlesToRepositionCount(), 2u);
  parts[0]->Track(nullptr);
  parts[1]->Track(nullptr);
  left->gameObject().transform().SetPosition({-150, 80, 0});
  ImpactParticle::RepostionParticles();
  EXPECT_NEAR(parts[0]->gameObject().transform().position().y, 80.0f, 1e-3f);
  EXPECT_NEAR(parts[1]->gameObject().transform().position().y, 0.0f, 1e-3f);

  // A very tall screen shrinks the effects: 2.4 times as high as wide gives 0.875.
  const struct {
    float ratio;
    float scale;
  } shapes[] = {{2.4f, 0.875f}, {2.1f, 1.0f}, {16.0f / 9.0f, 1.0f}, {3.0f, 0.7f}};
  for (const auto& shape : shapes) EXPECT_NEAR(VFXAnimator::VFXScaleFor(shape.ratio), shape.scale, 1e-5f) << shape.ratio;
  animator->SetVFXScale(VFXAnimator::VFXScaleFor(2.4f));
  EXPECT_NEAR(effects->transform().localScale().x, 0.875f, 1e-5f);
  EXPECT_NEAR(effects->transform().localScale().y, 0.875f, 1e-5f);
  ImpactParticle::RepostionParticles();
  EXPECT_NEAR(parts[0]->gameObject().transform().position().y, 80.0f, 1e-3f) << "still at its card after the scaling";

  parts[1]->DestroyAnimation(0.0f);
  h.Frame(FRAME);
  EXPECT_EQ(ImpactParticle::particlesToRepositionCount(), 1u);
  ImpactParticle::ClearParticlesToReposition();
  EXPECT_EQ(ImpactParticle::particlesToRepositionCount(), 0u);
}

// A copy that keeps its parts as marks stays while any of them lasts: ending one mark takes only
// that one away (its early part hidden at once), ending the last takes the copy.
TEST_F(EffectPartsPlayTest, AKeptCopyGoesWithItsLastMark) {
  VestrelCard* a = CardAt({-200, 0, 0});
  VestrelCard* b = CardAt({200, 0, 0});
  const auto parts = Play("Mark", {a, b});
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_EQ(effects->childCount(), 1);
  const engine::Ref<ImpactParticle> first(parts[0]);
  const engine::Ref<ImpactParticle> second(parts[1]);
  engine::GameObject* early = parts[0]->objToDisableEarly();
  ASSERT_NE(early, nullptr);
  parts[0]->DestroyAnimation(0.5f);
  EXPECT_FALSE(early->activeSelf()) << "hidden at once";
  h.Frames(60, FRAME);
  EXPECT_EQ(first.get(), nullptr) << "gone after its delay";
  EXPECT_NE(second.get(), nullptr);
  EXPECT_EQ(effects->childCount(), 1);
  h.Frames(static_cast<int>(VFXAnimator::AUTO_DESTROY_DELAY / FRAME) + 10, FRAME);
  EXPECT_EQ(effects->childCount(), 1) << "a kept copy does not go after 10 s";
  parts[1]->DestroyAnimation(0.0f);
  h.Frames(3, FRAME);
  EXPECT_EQ(effects->childCount(), 0);
}

// The eruption's blast: shown at once, its damage after 0.5 s (the cracks go then), over 0.5 s
// later, and the played copy taken away 5 s after that. Without a window the same waits.
TEST_F(EffectPartsPlayTest, TheEruptionStrikesAtItsImpactWithOrWithoutItsCracks) {
  VestrelCard* target = CardAt({0, 300, 0});
  const auto parts = Play("Magma", {target});
  ASSERT_EQ(parts.size(), 1u);
  auto* magma = parts[0]->gameObject().GetComponent<MagmaEruptionAnimation>();
  ASSERT_NE(magma, nullptr);
  const auto emitters = parts[0]->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true);
  ASSERT_GE(emitters.size(), 2u);

  for (const bool withCracks : {true, false}) {
    SCOPED_TRACE(withCracks ? "with its cracks" : "headless");
    double struck = -1.0;
    const double start = h.time().time();
    engine::Ref<MagmaEruptionAnimation> shown = withCracks ? engine::Ref<MagmaEruptionAnimation>(magma) : nullptr;
    engine::RoutineHandle routine =
        animator->StartRoutine(MagmaEruptionAnimation::IE_Activate(shown, [&] { struck = h.time().time() - start; }));
    if (withCracks) {
      h.Frame(FRAME);
      int visible = 0;
      for (engine::ParticleSystem* system : emitters) visible += system->gameObject().activeInHierarchy() ? 1 : 0;
      EXPECT_EQ(visible, static_cast<int>(emitters.size())) << "the blast shows beside the cracks";
    }
    bool ended = false;
    while (!ended && h.time().time() - start < 3.0) {
      h.Frame(FRAME);
      ended = !routine.IsRunning();
    }
    EXPECT_NEAR(struck, MagmaEruptionAnimation::IMPACT_DELAY, 2 * FRAME);
    EXPECT_NEAR(h.time().time() - start, MagmaEruptionAnimation::IMPACT_DELAY + MagmaEruptionAnimation::ANIMATION_FINISHED_DELAY,
                2 * FRAME);
  }
  EXPECT_EQ(effects->childCount(), 1) << "the blast is still drawn";
  h.Frames(static_cast<int>(MagmaEruptionAnimation::DESTROY_DELAY / FRAME) + 5, FRAME);
  EXPECT_EQ(effects->childCount(), 0);
}

// The reforge's sweep turns upside down for the opponent's side only; the solar flame holds, then
// loses height each frame down to none; the rumble sounds four times 0.25 s apart; the enrage
// border is wiped in over a second.
TEST_F(EffectPartsPlayTest, SpecialPartsActOnTheirOwnTimes) {
  VestrelCard* target = CardAt({0, 300, 0});
  engine::GameObject* sides = h.scene().CreateGameObject("Sides");
  sides->SetActive(false);  // the sides are only asked whose they are
  CardController* player = sides->AddComponent<CardController>();
  CardController* opponent = sides->AddComponent<CardController>();
  CardController::References references;
  references.isPlayer = false;
  opponent->Setup(references);
  const struct {
    CardController* side;
    float y;
  } reforges[] = {{player, 1.0f}, {opponent, -1.0f}, {nullptr, 1.0f}};
  for (const auto& c : reforges) {
    Play("Reforge", {target}, c.side);
    PlayedVFXAnimation* copy = animator->lastPlayed();
    ASSERT_NE(copy, nullptr);
    // The appear part is the copy's last child.
    const auto& children = copy->gameObject().children();
    EXPECT_FLOAT_EQ(children.back()->transform().localScale().y, c.y);
  }

  Play("Flare", {target});
  ImpactParticle* flare = animator->lastPlayed()->GetImpactParticle(0);
  ASSERT_NE(flare, nullptr);
  // Played at its impact time (0.5 s): the shrink began 0.3 s after it played.
  const float afterImpact = flare->gameObject().transform().localScale().y;
  EXPECT_NEAR(afterImpact, 1.0f - 2.0f * (0.5f - 0.3f), 0.05f);
  h.Frames(30, FRAME);
  EXPECT_NEAR(flare->gameObject().transform().localScale().y, afterImpact - 0.6f, 0.05f);
  h.Frames(30, FRAME);
  EXPECT_FLOAT_EQ(flare->gameObject().transform().localScale().y, 0.0f) << "never below none";

  animator->PlayTemplate("Quake", &source->gameObject(), {target}, nullptr, nullptr);
  h.Frame(FRAME);
  h.Frame(FRAME);
  auto* quake = animator->lastPlayed()->gameObject().GetComponentInChildren<EarthShatterVFX>();
  ASSERT_NE(quake, nullptr);
  EXPECT_EQ(quake->timesPlayed(), 1);
  h.Frames(26, FRAME);
  EXPECT_EQ(quake->timesPlayed(), 2);
  h.Frames(60, FRAME);
  EXPECT_EQ(quake->timesPlayed(), EarthShatterVFX::TIMES_TO_PLAY);

  animator->PlayTemplate("Border", &source->gameObject(), {target}, nullptr, nullptr);
  h.Frame(FRAME);
  h.Frame(FRAME);
  auto* border = animator->lastPlayed()->gameObject().GetComponentInChildren<EnrageBorderParticle>();
  ASSERT_NE(border, nullptr);
  EXPECT_NEAR(border->wipe(), 1.0f, 0.03f);
  h.Frames(50, FRAME);
  EXPECT_NEAR(border->wipe(), 0.5f, 0.05f);
  h.Frames(55, FRAME);
  EXPECT_FLOAT_EQ(border->wipe(), 0.0f);
}

TEST(EffectTemplates, SpecialPartsAreReadStrictly) {
  const auto read = VFXAnimation::FromJson("Parts", nlohmann::json::parse(R"({
    "_appearParticle": {"_special": {"kind": "Reforge"}},
    "_impactParticles": [
      {"_special": {"kind": "MagmaEruption", "_explosion": "A", "_loopingCracks": "B", "_explosionSound": "Dissolve"}},
      {"_special": {"kind": "SolarFlareFlame"}, "_onImpactClip": "Click", "_onAppearClip": "Select"}]})"));
  ASSERT_TRUE(read.has_value());
  ASSERT_TRUE(read->appearParticle()->_special.has_value());
  EXPECT_EQ(read->appearParticle()->_special->kind, VFXAnimation::SpecialKind::Reforge);
  EXPECT_EQ(read->impactParticles()[0]._special->_loopingCracks, "B");
  EXPECT_FLOAT_EQ(read->impactParticles()[1]._special->scaleSpeed, 1.5f);
  EXPECT_FLOAT_EQ(read->impactParticles()[1]._special->shrinkDelay, 0.3f);
  EXPECT_EQ(read->impactParticles()[1]._onImpactClip, "Click");

  for (const char* text : {R"({"_impactParticles": [{"_special": {"kind": "Volcano"}}]})",
                           R"({"_impactParticles": [{"_special": {"kind": "Reforge", "_sprite": "X"}}]})",
                           R"({"_impactParticles": [{"_special": {"kind": "EarthShatter", "_audioClip": "Boom"}}]})",
                           R"({"_impactParticles": [{"_onImpactClip": "None"}]})",
                           R"({"_appearParticle": {"_special": "Reforge"}})"}) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    EXPECT_FALSE(VFXAnimation::FromJson("Broken", nlohmann::json::parse(text)).has_value());
    EXPECT_TRUE(log.Contains("Broken", spdlog::level::err));
  }
}

}  // namespace
}  // namespace vestrel::test
