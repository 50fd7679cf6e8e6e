/*
 * Turns a JSON object into ParticleSettings, all or nothing. FromJson maps each known key to a
 * small function that checks the value and stores it in a local settings object, then walks the
 * keys actually present in the input. Keys left out therefore keep the struct's defaults, and
 * unknown keys are refused. The Reader helpers signal failure by returning false with a message in
 * error, which FromJson logs before returning nothing.
 */
#include "engine/particles/ParticleSettings.h"

#include <cmath>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

using Json = nlohmann::json;

// Each reader fills its field or says what is wrong.
struct Reader {
  // Holds the latest failure; a later Fail overwrites it, so the outermost caller can replace a
  // message with a better one.
  std::string error;

  // Returns false every time, so a reader can record the message and leave in one statement. The
  // want text completes a sentence, as in "duration must be a number".
  bool Fail(const std::string& key, const char* want) {
    error = key + " must be " + want;
    return false;
  }
  bool Number(const std::string& key, const Json& j, float& out) {
    // Whole numbers pass as well, so 2 is as good as 2.0. The finite check matters for JSON values
    // built in code, which can hold NaN or infinity.
    if (!j.is_number() || !std::isfinite(j.get<double>())) return Fail(key, "a number");
    out = j.get<float>();
    return true;
  }
  bool Int(const std::string& key, const Json& j, int& out) {
    // Goes by the stored type, not the value: 5.0 is parsed as a floating-point number and is
    // refused.
    if (!j.is_number_integer()) return Fail(key, "a whole number");
    out = j.get<int>();
    return true;
  }
  bool Bool(const std::string& key, const Json& j, bool& out) {
    if (!j.is_boolean()) return Fail(key, "true or false");
    out = j.get<bool>();
    return true;
  }
  bool Range(const std::string& key, const Json& j, FloatRange& out) {
    if (j.is_number()) {
      float v = 0.0f;
      // Goes through Number again to get its finite check before the value fills the range.
      if (!Number(key, j, v)) return false;
      out = FloatRange::Constant(v);
      return true;
    }
    if (!j.is_array() || j.size() != 2) return Fail(key, "a number or [min, max]");
    // Stops at the first bad element, perhaps with min already written. That does no harm, because
    // FromJson drops the whole settings object on failure.
    return Number(key, j[0], out.min) && Number(key, j[1], out.max);
  }
  bool Colour(const std::string& key, const Json& j, Color& out) {
    // The type test has to come first, since get<std::string>() throws on a value that is not a
    // string.
    const auto c = j.is_string() ? Color::FromHex(j.get<std::string>()) : std::nullopt;
    if (!c) return Fail(key, "a colour \"#RRGGBB[AA]\"");
    out = *c;
    return true;
  }
  bool Vector(const std::string& key, const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2) return Fail(key, "[x, y]");
    return Number(key, j[0], out.x) && Number(key, j[1], out.y);
  }
  // The map is both the list of accepted names and their translation. Matching is case-sensitive,
  // so "circle" is refused where "Circle" is accepted. The want text repeats the names by hand and
  // must be kept in step with the map.
  template <class E>
  bool Choice(const std::string& key, const Json& j, const std::map<std::string, E>& names, E& out, const char* want) {
    if (!j.is_string() || !names.contains(j.get<std::string>())) return Fail(key, want);
    out = names.at(j.get<std::string>());
    return true;
  }
};

}  // namespace

std::optional<ParticleSettings> ParticleSettings::FromJson(const Json& json) {
  if (!json.is_object()) {
    spdlog::error("ParticleSettings: not an object");
    return std::nullopt;
  }
  ParticleSettings s;
  Reader r;
  using Field = std::function<bool(const std::string&, const Json&)>;
  // The functions capture r and s by reference, so the table must not outlive this call. A new
  // setting needs an entry here, or its key will be rejected as unknown.
  const std::map<std::string, Field> fields{
      {"duration", [&](const std::string& k, const Json& j) { return r.Number(k, j, s.duration); }},
      {"looping", [&](const std::string& k, const Json& j) { return r.Bool(k, j, s.looping); }},
      {"startDelay", [&](const std::string& k, const Json& j) { return r.Number(k, j, s.startDelay); }},
      {"playOnAwake", [&](const std::string& k, const Json& j) { return r.Bool(k, j, s.playOnAwake); }},
      {"useUnscaledTime", [&](const std::string& k, const Json& j) { return r.Bool(k, j, s.useUnscaledTime); }},
      {"maxParticles", [&](const std::string& k, const Json& j) { return r.Int(k, j, s.maxParticles); }},
      {"rateOverTime", [&](const std::string& k, const Json& j) { return r.Number(k, j, s.rateOverTime); }},
      {"startLifetime", [&](const std::string& k, const Json& j) { return r.Range(k, j, s.startLifetime); }},
      {"startSpeed", [&](const std::string& k, const Json& j) { return r.Range(k, j, s.startSpeed); }},
      {"startSize", [&](const std::string& k, const Json& j) { return r.Range(k, j, s.startSize); }},
      {"startRotation", [&](const std::string& k, const Json& j) { return r.Range(k, j, s.startRotation); }},
      {"angularVelocity", [&](const std::string& k, const Json& j) { return r.Range(k, j, s.angularVelocity); }},
      {"gravity", [&](const std::string& k, const Json& j) { return r.Vector(k, j, s.gravity); }},
      {"radius", [&](const std::string& k, const Json& j) { return r.Number(k, j, s.radius); }},
      {"boxSize", [&](const std::string& k, const Json& j) { return r.Vector(k, j, s.boxSize); }},
      {"direction", [&](const std::string& k, const Json& j) { return r.Number(k, j, s.direction); }},
      {"spread", [&](const std::string& k, const Json& j) { return r.Number(k, j, s.spread); }},
      {"seed", [&](const std::string& k, const Json& j) {
         // The parser stores 0 and above as unsigned and negative numbers as signed, so -1 is
         // refused. A value built in code from a signed int is refused too, even when it is
         // positive.
         if (!j.is_number_unsigned()) return r.Fail(k, "a whole number of 0 or more");
         s.seed = j.get<unsigned>();
         return true;
       }},
      {"texture", [&](const std::string& k, const Json& j) {
         if (!j.is_string()) return r.Fail(k, "a picture path");
         s.texturePath = j.get<std::string>();
         return true;
       }},
      {"startColor", [&](const std::string& k, const Json& j) {
         // Two colours set the two ends separately, and a failure in either keeps Colour's own
         // message.
         if (j.is_array() && j.size() == 2) return r.Colour(k, j[0], s.startColorA) && r.Colour(k, j[1], s.startColorB);
         // Colour has already recorded a message that knows just the single form; this second Fail
         // replaces it with one naming both forms.
         if (!r.Colour(k, j, s.startColorA)) return r.Fail(k, "a colour or [colour, colour]");
         // A single colour fills both ends, so there is no spread between them.
         s.startColorB = s.startColorA;
         return true;
       }},
      {"shape", [&](const std::string& k, const Json& j) {
         return r.Choice(k, j, std::map<std::string, EmitterShape>{{"Circle", EmitterShape::Circle}, {"Ring", EmitterShape::Ring},
                                                                   {"Box", EmitterShape::Box}},
                         s.shape, "\"Circle\", \"Ring\" or \"Box\"");
       }},
      {"space", [&](const std::string& k, const Json& j) {
         return r.Choice(k, j, std::map<std::string, SimulationSpace>{{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}},
                         s.space, "\"Local\" or \"World\"");
       }},
      {"blend", [&](const std::string& k, const Json& j) {
         return r.Choice(k, j, std::map<std::string, BlendMode>{{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive},
                                                                {"Multiply", BlendMode::Multiply}, {"Opaque", BlendMode::Opaque}},
                         s.blend, "\"Alpha\", \"Additive\", \"Multiply\" or \"Opaque\"");
       }},
      {"bursts", [&](const std::string& k, const Json& j) {
         if (!j.is_array()) return r.Fail(k, "a list of bursts");
         for (const Json& b : j) {
           if (!b.is_object()) return r.Fail(k, "a list of {\"time\", \"count\", \"cycles\", \"interval\"}");
           // A fresh burst for each entry, so fields left out take the defaults and not the values
           // of the entry before.
           ParticleBurst burst;
           for (const auto& [bk, bv] : b.items()) {
             // The dotted name tells the reader of the log which field was wrong, as in
             // "bursts.count must be a whole number".
             const std::string name = k + "." + bk;
             // The chain ends in Fail, so a misspelt field stops the load instead of being
             // ignored.
             const bool ok = bk == "time"       ? r.Number(name, bv, burst.time)
                             : bk == "count"    ? r.Int(name, bv, burst.count)
                             : bk == "cycles"   ? r.Int(name, bv, burst.cycles)
                             : bk == "interval" ? r.Number(name, bv, burst.interval)
                                                : r.Fail(name, "one of time, count, cycles, interval");
             if (!ok) return false;
           }
           // Reached when every field of this entry has passed; the bursts keep the order of the
           // list.
           s.bursts.push_back(burst);
         }
         return true;
       }},
      {"sizeOverLifetime", [&](const std::string& k, const Json& j) {
         auto curve = AnimationCurve::FromJson(j);
         // The curve is dereferenced below, so an empty result has to leave here.
         if (!curve) return r.Fail(k, "a curve");
         s.sizeOverLifetime = std::move(*curve);
         return true;
       }},
      {"colorOverLifetime", [&](const std::string& k, const Json& j) {
         if (!j.is_array()) return r.Fail(k, "a list of {\"time\", \"color\"}");
         std::vector<ColorGradient::Key> keys;
         for (const Json& key : j) {
           ColorGradient::Key g;
           // Two members that include both names means exactly these two. This must run before the
           // lookups below, because operator[] on a const object requires the key to exist.
           if (!key.is_object() || key.size() != 2 || !key.contains("time") || !key.contains("color")) {
             return r.Fail(k, "a list of {\"time\", \"color\"}");
           }
           if (!r.Number(k + ".time", key["time"], g.time) || !r.Colour(k + ".color", key["color"], g.color)) return false;
           keys.push_back(g);
         }
         // The list may be in any order, since ColorGradient sorts it. An empty list is accepted
         // and evaluates to white.
         s.colorOverLifetime = ColorGradient(std::move(keys));
         return true;
       }},
      {"sheet", [&](const std::string& k, const Json& j) {
         if (!j.is_object()) return r.Fail(k, "{\"columns\", \"rows\", \"frames\", \"cycles\"}");
         for (const auto& [sk, sv] : j.items()) {
           const std::string name = k + "." + sk;
           // Values go straight into s, so a sheet that names just some of the fields leaves the
           // others at their defaults.
           const bool ok = sk == "columns"  ? r.Int(name, sv, s.sheetColumns)
                           : sk == "rows"   ? r.Int(name, sv, s.sheetRows)
                           : sk == "frames" ? r.Int(name, sv, s.sheetFrames)
                           : sk == "cycles" ? r.Number(name, sv, s.sheetCycles)
                                            : r.Fail(name, "one of columns, rows, frames, cycles");
           if (!ok) return false;
         }
         return true;
       }},
  };
  // Iteration follows the object's sorted keys, not the order in the text, and stops at the first
  // failure. With several mistakes, the alphabetically first key is the one logged.
  for (const auto& [key, value] : json.items()) {
    const auto it = fields.find(key);
    // The wording fits the pattern in Fail: an unknown key "foo" logs "foo must be left out: it is
    // not a particle setting".
    const bool ok = it != fields.end() ? it->second(key, value) : r.Fail(key, "left out: it is not a particle setting");
    if (!ok) {
      spdlog::error("ParticleSettings: {}", r.error);
      return std::nullopt;
    }
  }
  return s;
}

}  // namespace engine
