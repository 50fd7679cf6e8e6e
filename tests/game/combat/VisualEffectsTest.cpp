/*
 * Checks when a skill's visual effect lands, from the template arithmetic up to a running scene
 * and the shipped JSON. The first tests parse small templates from strings and need no scene. The
 * fixture writes templates to a temporary folder, builds an engine harness over it and steps a
 * simulated clock until the animator calls back, without and then with an effects root. The last
 * test follows names from skills to templates to particle sets.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/battle/view/vfx/VFXAnimation.h"
#include "game/support/LibraryFixture.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

namespace fs = std::filesystem;

// A refused template fails the test without stopping it: ASSERT cannot be used in a function that
// returns a value, so the caller goes on with the empty template.
VFXAnimation Template(const char* text) {
  auto animation = VFXAnimation::FromJson("Test", nlohmann::json::parse(text));
  EXPECT_TRUE(animation.has_value()) << text;
  return animation.value_or(VFXAnimation::Empty());
}

// When the skill's effects land: after the template's delay when nothing flies, else when the
// farthest of the projectiles arrives (distance / speed + 0.2 s + its start delay), even when a
// nearer one was started last.
TEST(VisualEffectTiming, TheImpactComesWithTheLatestArrival) {
  const engine::Vector3 source{0.0f, 0.0f, 0.0f};
  // The source is at the origin, so distances can be read off the targets. One projectile: 3 / 1 +
  // 0.2 + 0.1 = 3.3. Nearest started last: 6 / 2 + 0.2 = 3.2 beats 1 / 2 + 0.2 + 0.3 = 1.0. With
  // two projectiles but one impact part only the first target counts, 1 / 1 + 0.2 = 1.2. With no
  // target the moving part is ignored and the delay of 0.7 applies.
  const struct {
    const char* name;
    const char* text;
    std::vector<engine::Vector3> targets;
    float impact;
  } cases[] = {
      {"nothing flies", R"({"_impactParticles": [{}]})", {{3, 0, 0}}, 0.5f},
      {"own delay", R"({"_impactParticles": [{}], "_impactDelay": 0.8})", {{3, 0, 0}}, 0.8f},
      {"one projectile", R"({"_movingParticles": [{"_particleSpeed": 1, "_startDelay": 0.1}], "_impactParticles": [{}]})",
       {{3, 0, 0}}, 3.3f},
      {"the last started is the nearest",
       R"({"_movingParticles": [{"_particleSpeed": 2}, {"_particleSpeed": 2, "_startDelay": 0.3}],
           "_impactParticles": [{}, {}]})",
       {{0, 6, 0}, {1, 0, 0}}, 3.2f},
      {"more projectiles than impact parts fly no further", R"({"_movingParticles": [{}, {}], "_impactParticles": [{}]})",
       {{1, 0, 0}, {9, 0, 0}}, 1.2f},
      {"no target", R"({"_movingParticles": [{}], "_impactParticles": [{}], "_impactDelay": 0.7})", {}, 0.7f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Template(c.text).ImpactDelay(source, c.targets), c.impact, 1e-5f);
  }
  const VFXAnimation three = Template(R"({"_impactParticles": [{}, {}, {}]})");
  EXPECT_EQ(three.ImpactTargetCount(5), 3) << "the impact parts bound how many targets get one";
  EXPECT_EQ(three.ImpactTargetCount(2), 2);
}

TEST(VisualEffectTemplates, MalformedTemplatesAreRefusedAndAPartAtTheCentreNeitherAimsNorFollows) {
  // In turn: a string for a number, an object for a list, a stray key, an unknown position name, a
  // speed of 0, by which the distance would be divided, and a list at the top level.
  for (const char* text : {R"({"_impactDelay": "soon"})", R"({"_movingParticles": {}})", R"({"_speed": 3})",
                           R"({"_impactParticles": [{"_animationPosition": "Somewhere"}]})",
                           R"({"_movingParticles": [{"_particleSpeed": 0}]})", R"([1, 2])"}) {
    SCOPED_TRACE(text);
    // Created anew for each text, before the parse, so that an error logged for an earlier text
    // cannot satisfy this check.
    engine::LogCapture log;
    EXPECT_FALSE(VFXAnimation::FromJson("Broken", nlohmann::json::parse(text)).has_value());
    EXPECT_TRUE(log.Contains("Broken", spdlog::level::err));
  }
  const VFXAnimation centred =
      Template(R"({"_impactParticles": [{"_animationPosition": "AtCenter", "_lookAtTarget": true, "_trackSource": true}]})");
  // Both flags are true in the text, so false here means that parsing cleared them.
  EXPECT_FALSE(centred.impactParticles()[0]._lookAtTarget);
  EXPECT_FALSE(centred.impactParticles()[0]._trackSource);
}

// The animator on a clock: the impact callback at the template's time, the empty template (logged)
// for a name with no template, and with an effects root one impact part per target that gets one,
// taken away with the played copy after 10 s.
class VisualEffectsPlayTest : public ::testing::Test {
protected:
  // Runs after the members below are built, so the animator exists before the template files do
  // and has to read them later. Each stream closes at the end of its statement, which puts the
  // text on disk.
  VisualEffectsPlayTest() {
    fs::create_directories(root / "Effects" / "Particles");
    std::ofstream(root / "Effects" / "Volley.json") << R"({
      "_movingParticles": [{"_mainParticleSystem": "Effects/Particles/Dot", "_particleSpeed": 4},
                           {"_mainParticleSystem": "Effects/Particles/Dot", "_particleSpeed": 4}],
      "_impactParticles": [{"_mainParticleSystem": "Effects/Particles/Dot"}, {}]})";
    std::ofstream(root / "Effects" / "Particles" / "Dot.json") << R"({"rateOverTime": 5, "startSize": 4})";
  }
  ~VisualEffectsPlayTest() override { fs::remove_all(root); }

  VestrelCard* CardAt(engine::Vector3 at) {
    engine::GameObject* object = h.scene().CreateUIObject("Card");
    object->transform().SetPosition(at);
    return object->AddComponent<VestrelCard>();
  }
  // Steps frames of 1/64 s until the impact callback runs and returns the simulated seconds that
  // took. The callback is noticed only at a frame's end, so the result can be up to one frame
  // late, which the tests' tolerance allows for. After 10 s without a callback the result is
  // empty, which differs from an impact at 0 s.
  std::optional<double> Impact(const std::string& name, const std::vector<IDamageable*>& targets,
                               std::vector<ImpactParticle*>* parts = nullptr) {
    bool landed = false;
    const double start = h.time().time();
    animator->PlayTemplate(name, &source->gameObject(), targets, nullptr, [&](const std::vector<ImpactParticle*>& got) {
      landed = true;
      if (parts) *parts = got;
    });
    while (!landed && h.time().time() - start < 10.0) h.Frame(1.0 / 64.0);
    if (!landed) return std::nullopt;
    return h.time().time() - start;
  }

  // The order of these members matters: the folder must exist before the harness is built on it,
  // and the animator and source card need the harness's scene. The process id keeps parallel runs
  // apart.
  fs::path root = fs::temp_directory_path() / ("vestrel_vfx_" + std::to_string(static_cast<long>(::getpid())));
  int made = (fs::create_directories(root), 0);
  EngineHarness h{root};
  VFXAnimator* animator = h.scene().CreateGameObject("Effects")->AddComponent<VFXAnimator>();
  VestrelCard* source = CardAt({0, 0, 0});
};

TEST_F(VisualEffectsPlayTest, ImpactsLandAtTheirTimeWithOrWithoutAWindow) {
  VestrelCard* near = CardAt({0, 2, 0});
  VestrelCard* far = CardAt({0, 8, 0});
  VestrelCard* third = CardAt({4, 0, 0});
  // Volley has two impact parts, so near and far are served and third gets none. Near alone would
  // land at 2 / 4 + 0.2 = 0.7 s.
  const auto headless = Impact("Volley", {near, far, third});
  ASSERT_TRUE(headless.has_value());
  EXPECT_NEAR(*headless, 8.0 / 4 + 0.2, 1.0 / 64 + 1e-6) << "the farther projectile decides";

  engine::LogCapture log;
  const auto missing = Impact("NoSuchEffect", {near});
  ASSERT_TRUE(missing.has_value()) << "an effect without a template still lands";
  EXPECT_NEAR(*missing, VFXAnimator::DEFAULT_IMPACT_DELAY, 1.0 / 64 + 1e-6);
  EXPECT_TRUE(log.Contains("NoSuchEffect", spdlog::level::warn));

  engine::GameObject* effects = h.scene().CreateUIObject("Effects Root");
  animator->SetEffectsRoot(effects);
  std::vector<ImpactParticle*> parts;
  const auto drawn = Impact("Volley", {near, far, third}, &parts);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_NEAR(*drawn, *headless, 1e-9) << "drawing changes no time";
  ASSERT_EQ(parts.size(), 2u) << "two impact parts for three targets";
  ASSERT_NE(parts[0], nullptr);
  // The first impact part names particles. The second names none, yet still yields a part, placed
  // at far's y of 8.
  EXPECT_NE(parts[0]->mainParticleSystem(), nullptr);
  EXPECT_NEAR(parts[1]->gameObject().transform().position().y, 8.0f, 1e-4f);
  ASSERT_EQ(effects->childCount(), 1);
  // The full delay in frames and two to spare: 10 * 64 + 2 = 642.
  h.Frames(static_cast<int>(VFXAnimator::AUTO_DESTROY_DELAY * 64) + 2, 1.0 / 64.0);
  EXPECT_EQ(effects->childCount(), 0) << "the copy goes after 10 s";
}

// Every shipped template and every particle set it names reads, and every template a skill names
// is shipped.
TEST(ShippedVisualEffects, EveryTemplateReadsAndEverySkillsTemplateExists) {
  const engine::Resources resources(ShippedContentRoot());
  std::vector<std::string> templates;
  for (const auto& entry : resources.ListFolder("Effects", ".json")) {
    SCOPED_TRACE(entry.path.string());
    const auto json = resources.LoadJson("Effects/" + entry.path.filename().string());
    ASSERT_TRUE(json.has_value());
    const auto animation = VFXAnimation::FromJson(entry.path.stem().string(), *json);
    ASSERT_TRUE(animation.has_value());
    templates.push_back(entry.path.stem().string());
    std::vector<std::string> particles;
    if (animation->appearParticle()) particles.push_back(animation->appearParticle()->_mainParticleSystem);
    for (const auto& part : animation->movingParticles()) particles.push_back(part._mainParticleSystem);
    for (const auto& part : animation->impactParticles()) particles.push_back(part._mainParticleSystem);
    for (const std::string& path : particles) {
      // A part may name no particles. A name that is given carries no extension, so it is added
      // below.
      if (path.empty()) continue;
      const auto settings = resources.LoadJson(path + ".json");
      ASSERT_TRUE(settings.has_value()) << path;
      EXPECT_TRUE(engine::ParticleSettings::FromJson(*settings).has_value()) << path;
    }
  }
  // Without this an empty folder would pass with nothing checked.
  EXPECT_FALSE(templates.empty());
  int named = 0;
  for (const auto& entry : resources.ListFolder("Skills", ".json")) {
    const auto json = resources.LoadJson("Skills/" + entry.path.filename().string());
    ASSERT_TRUE(json.has_value());
    const std::string name = json->value("_vfxAnimation", std::string());
    if (name.empty()) continue;
    ++named;
    EXPECT_NE(std::find(templates.begin(), templates.end(), name), templates.end()) << entry.path << " names " << name;
  }
  EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace vestrel::test
