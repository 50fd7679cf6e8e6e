/*
 * Turns a JSON effect template into a VFXAnimation and works out when its impact lands. FromJson
 * gives the root, each part and each special part a Reader of its own, which logs the first fault
 * it meets and remembers that it failed. Those results are gathered in one flag, and a single
 * fault anywhere rejects the whole template. Reading carries on after a fault, so one load can
 * report problems in several parts. ImpactTargetCount and ImpactDelay then answer from the parts
 * that were read.
 */
#include "game/battle/view/vfx/VFXAnimation.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "game/sfx/SoundType.h"

namespace vestrel {

namespace {

// Reads an object's fields strictly: every key must be known and of its type.
class Reader {
public:
  // Name and JSON are kept by reference and must outlive the reader. If the value is not an
  // object, that is the one fault logged: Known and Find then do nothing.
  Reader(const std::string& name, std::string where, const nlohmann::json& json) : _name(name), _where(std::move(where)), _json(json) {
    if (!json.is_object()) Fail("is not an object");
  }
  bool ok() const { return _ok; }

  // Catches misspelt keys, which would otherwise leave a default in place unnoticed. A new field
  // must be added to the caller's list as well as read, or templates using it are rejected.
  void Known(std::initializer_list<std::string_view> keys) {
    if (!_json.is_object()) return;
    for (const auto& [key, value] : _json.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) Fail("has an unknown field \"" + key + "\"");
    }
  }
  // In all the Read overloads a missing key leaves out at its default and is no fault, while a
  // value of the wrong type leaves it unchanged and fails the reader.
  void Read(const char* key, bool& out) {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_boolean()) out = v->get<bool>(); else Fail(std::string("field \"") + key + "\" is not true or false");
    }
  }
  void Read(const char* key, float& out, float min) {
    if (const nlohmann::json* v = Find(key)) {
      // The lower bound is allowed and the upper one is not: with min 0, both 0 and 999999 pass,
      // while -1 and 1000000 fail.
      if (v->is_number() && v->get<double>() >= min && v->get<double>() < 1e6) {
        out = v->get<float>();
      } else {
        Fail(std::string("field \"") + key + "\" is not a number of at least " + fmt::format("{:g}", min));
      }
    }
  }
  void Read(const char* key, std::string& out) {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_string()) out = v->get<std::string>(); else Fail(std::string("field \"") + key + "\" is not a text");
    }
  }
  // The text must match a name exactly, including case. A value that is not text falls through to
  // the same error as an unknown name.
  void Read(const char* key, AnimationPosition& out) {
    static constexpr std::pair<std::string_view, AnimationPosition> NAMES[] = {
        {"AtTargets", AnimationPosition::AtTargets}, {"AtCenter", AnimationPosition::AtCenter},
        {"AtFieldCenter", AnimationPosition::AtFieldCenter}, {"AtSource", AnimationPosition::AtSource},
        {"Unchanged", AnimationPosition::Unchanged}, {"AtColumnCenter", AnimationPosition::AtColumnCenter}};
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_string()) {
        for (const auto& [text, value] : NAMES) {
          if (text == v->get<std::string>()) {
            out = value;
            return;
          }
        }
      }
      Fail(std::string("field \"") + key + "\" is not a place such as \"AtTargets\"");
    }
  }
  // A sound by its type's name: it must name one.
  void ReadSound(const char* key, std::string& out) {
    // An absent or empty name means no sound and passes. After a wrong type, out still holds its
    // earlier value, and Fail has already recorded the fault.
    Read(key, out);
    if (out.empty()) return;
    // Counts from 1 up to and including SOUND_TYPE_COUNT, so the name of value 0 is not accepted
    // as a sound.
    for (int i = 1; i <= SOUND_TYPE_COUNT; ++i) {
      if (out == SoundTypeName(static_cast<SoundType>(i))) return;
    }
    Fail(std::string("field \"") + key + "\" names no sound");
  }
  // Returns null for a missing key, but an explicit JSON null counts as present and so fails the
  // type checks. The pointer refers into the document and lasts only as long as it does.
  const nlohmann::json* Find(const char* key) const {
    if (!_json.is_object()) return nullptr;
    const auto it = _json.find(key);
    return it == _json.end() ? nullptr : &*it;
  }
  // Only the first fault is logged, so later ones that follow from it add no noise.
  void Fail(const std::string& why) {
    if (_ok) spdlog::error("Effect template \"{}\": {} {}", _name, _where, why);
    _ok = false;
  }

private:
  const std::string& _name;
  std::string _where;
  const nlohmann::json& _json;
  bool _ok = true;
};

// A special part: {"kind": "MagmaEruption", ...} with the fields of its kind only.
std::optional<VFXAnimation::SpecialPart> ReadSpecial(const std::string& name, const std::string& where,
                                                     const nlohmann::json& json, bool& ok) {
  using Kind = VFXAnimation::SpecialKind;
  static constexpr std::pair<std::string_view, Kind> KINDS[] = {
      {"MagmaEruption", Kind::MagmaEruption}, {"EarthShatter", Kind::EarthShatter}, {"EnrageBorder", Kind::EnrageBorder},
      {"Reforge", Kind::Reforge}, {"SolarFlareFlame", Kind::SolarFlareFlame}};
  Reader reader(name, where + "'s special part", json);
  VFXAnimation::SpecialPart part;
  std::string kind;
  reader.Read("kind", kind);
  bool known = false;
  for (const auto& [text, value] : KINDS) {
    if (text == kind) {
      part.kind = value;
      known = true;
    }
  }
  // The switch below still runs with the part's default kind. Its complaints stay silent, because
  // this failure has already been logged, and the part is dropped at the end.
  if (!known) reader.Fail("has no kind such as \"MagmaEruption\"");
  switch (part.kind) {
    case Kind::MagmaEruption:
      reader.Known({"kind", "_explosion", "_loopingCracks", "_explosionSound"});
      reader.Read("_explosion", part._explosion);
      reader.Read("_loopingCracks", part._loopingCracks);
      reader.ReadSound("_explosionSound", part._explosionSound);
      break;
    case Kind::EarthShatter:
      reader.Known({"kind", "_audioClip"});
      reader.ReadSound("_audioClip", part._audioClip);
      break;
    case Kind::EnrageBorder:
      reader.Known({"kind", "_sprite"});
      reader.Read("_sprite", part._sprite);
      break;
    case Kind::Reforge:
      reader.Known({"kind"});
      break;
    case Kind::SolarFlareFlame:
      reader.Known({"kind", "scaleSpeed", "shrinkDelay"});
      reader.Read("scaleSpeed", part.scaleSpeed, 0.0f);
      reader.Read("shrinkDelay", part.shrinkDelay, 0.0f);
      break;
  }
  // Joins the caller's flag rather than setting it, so a good special part cannot hide an earlier
  // fault.
  ok = ok && reader.ok();
  if (!reader.ok()) return std::nullopt;
  return part;
}

}  // namespace

float VFXAnimation::MovingParticle::ArrivalTime(float distance) const {
  const float travel = _particleSpeed > 0.0f ? distance / _particleSpeed : 0.0f;
  return travel + BASE_TRAVEL_TIME + _startDelay;
}

// A template without parts: its ImpactDelay is the given delay whatever the distance, and its
// ImpactTargetCount is 0.
VFXAnimation VFXAnimation::Empty(float impactDelay) {
  VFXAnimation empty;
  empty._name = "Empty";
  empty._impactDelay = impactDelay;
  return empty;
}

std::optional<VFXAnimation> VFXAnimation::FromJson(const std::string& name, const nlohmann::json& json) {
  VFXAnimation animation;
  animation._name = name;
  Reader root(name, "the template", json);
  root.Known({"_appearParticle", "_movingParticles", "_impactParticles", "_impactDelay", "_autoDestroy",
              "_alwaysPlayImpact", "_setPosToCenterOfTargets", "_targetEnemyHand"});
  root.Read("_impactDelay", animation._impactDelay, 0.0f);
  root.Read("_autoDestroy", animation._autoDestroy);
  root.Read("_alwaysPlayImpact", animation._alwaysPlayImpact);
  root.Read("_setPosToCenterOfTargets", animation._setPosToCenterOfTargets);
  root.Read("_targetEnemyHand", animation._targetEnemyHand);
  // Taken once the root's fields are read; from here on every part can only turn it false.
  bool ok = root.ok();
  if (const nlohmann::json* appear = root.Find("_appearParticle")) {
    AppearParticle part;
    Reader reader(name, "the appear part", *appear);
    reader.Known({"_mainParticleSystem", "_lookAtTarget", "_setToSourcePos", "_special"});
    reader.Read("_mainParticleSystem", part._mainParticleSystem);
    reader.Read("_lookAtTarget", part._lookAtTarget);
    reader.Read("_setToSourcePos", part._setToSourcePos);
    ok = ok && reader.ok();
    // The special part reports through ok itself, so its failure rejects the template even when
    // the appear part's own fields are fine.
    if (const nlohmann::json* special = reader.Find("_special")) part._special = ReadSpecial(name, "the appear part", *special, ok);
    animation._appearParticle = part;
  }
  // A missing list and one of the wrong type both come back as null and are skipped, but the wrong
  // type also clears ok.
  const auto list = [&](const char* key) -> const nlohmann::json* {
    const nlohmann::json* found = root.Find(key);
    if (found != nullptr && !found->is_array()) {
      spdlog::error("Effect template \"{}\": field \"{}\" is not a list", name, key);
      ok = false;
      return nullptr;
    }
    return found;
  };
  if (const nlohmann::json* moving = list("_movingParticles")) {
    for (std::size_t i = 0; i < moving->size(); ++i) {
      MovingParticle part;
      Reader reader(name, "moving part " + std::to_string(i), (*moving)[i]);
      reader.Known({"_mainParticleSystem", "_particleSpeed", "_startDelay", "_lookAtTarget"});
      reader.Read("_mainParticleSystem", part._mainParticleSystem);
      // The minimum is above zero, so a speed given in a template can always be divided by.
      reader.Read("_particleSpeed", part._particleSpeed, 0.001f);
      reader.Read("_startDelay", part._startDelay, 0.0f);
      reader.Read("_lookAtTarget", part._lookAtTarget);
      ok = ok && reader.ok();
      // Added even when faulty, which does no harm as the animation is discarded below if ok is
      // false.
      animation._movingParticles.push_back(part);
    }
  }
  if (const nlohmann::json* impacts = list("_impactParticles")) {
    for (std::size_t i = 0; i < impacts->size(); ++i) {
      ImpactParticle part;
      Reader reader(name, "impact part " + std::to_string(i), (*impacts)[i]);
      reader.Known({"_mainParticleSystem", "_animationPosition", "_trackSource", "_lookAtTarget", "_onAppearClip",
                    "_onImpactClip", "_audioImpactDelay", "_special"});
      reader.Read("_mainParticleSystem", part._mainParticleSystem);
      reader.Read("_animationPosition", part._animationPosition);
      reader.Read("_trackSource", part._trackSource);
      reader.Read("_lookAtTarget", part._lookAtTarget);
      reader.ReadSound("_onAppearClip", part._onAppearClip);
      reader.ReadSound("_onImpactClip", part._onImpactClip);
      reader.Read("_audioImpactDelay", part._audioImpactDelay, 0.0f);
      if (const nlohmann::json* special = reader.Find("_special")) {
        part._special = ReadSpecial(name, "impact part " + std::to_string(i), *special, ok);
      }
      // A part that stays where the template has it neither aims nor follows.
      if (part._animationPosition == AnimationPosition::AtCenter) {
        part._lookAtTarget = false;
        part._trackSource = false;
      }
      ok = ok && reader.ok();
      animation._impactParticles.push_back(part);
    }
  }
  if (!ok) return std::nullopt;
  return animation;
}

// The number of targets that get an impact part: 5 targets with 3 parts give 3, and a negative
// count gives 0.
int VFXAnimation::ImpactTargetCount(int targetCount) const {
  return std::clamp(targetCount, 0, static_cast<int>(_impactParticles.size()));
}

float VFXAnimation::ImpactDelay(engine::Vector3 source, const std::vector<engine::Vector3>& destinations) const {
  float latest = -1.0f;
  // Moving parts, impact parts and destinations are paired by index, so the shortest list decides:
  // 3 moving parts, 2 impact parts and 5 destinations give 2 flights.
  const std::size_t flying =
      std::min({_movingParticles.size(), _impactParticles.size(), destinations.size()});
  for (std::size_t i = 0; i < flying; ++i) {
    latest = std::max(latest, _movingParticles[i].ArrivalTime(engine::Vector3::Distance(source, destinations[i])));
  }
  // The slowest flight sets the impact: arrivals at 0.4 s and 0.7 s give 0.7 s. The start value of
  // -1 marks that nothing flies, and then the template's fixed delay applies.
  return latest >= 0.0f ? latest : _impactDelay;
}

}  // namespace vestrel
