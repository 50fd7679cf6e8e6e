#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace engine {

// How a picture is drawn beyond plain tinting. A closed set of kinds, each made from what every
// backend (the software renderer included) can draw: extra blended passes, geometry cut along
// lines, and a grey copy of the picture. Parameters are named floats and colours, set by the code
// or tweens that animate them; a kind reads only its own names and ignores the rest.
//
//   Grayscale        the picture in grey (a grey copy made once per picture)
//   Highlight        "_Color" added over the picture, times "_Intensity" (1), pulsing at
//                    "_PulseSpeed" cycles a second (0: steady)
//   Dissolve         shown where a fixed noise lies below "_FullGlowDissolveFade" (1 whole, 0 gone),
//                    with "_FullGlowDissolveEdgeColor" glowing along the edge "_EdgeWidth" (0.08) wide
//   DirectionalFade  seen where "_DirectionalAlphaFadeFade" is above the distance across the
//                    picture (0 at the start side, 1 at the far side, soft over "_Softness" 0.25),
//                    "_DirectionalGlowColor" glowing in a band around "_DirectionalGlowFadeFade"
//   Wipe             hidden up to "_Wipe" across the picture (1 hidden, 0 shown), soft over "_Softness" (0.1)
//   Effect           bands of "_Color" sweeping across the picture at "_Speed" sweeps a second;
//                    "_Bright" 1 adds light, 0 darkens under the bands
//
// Directional kinds run along "_Angle" degrees (0: left to right, 90: top to bottom).
class Material {
public:
  enum class Kind { None, Grayscale, Highlight, Dissolve, DirectionalFade, Wipe, Effect };

  Material() = default;
  Material(std::string name, Kind kind) : _name(std::move(name)), _kind(kind) {}

  const std::string& name() const { return _name; }
  Kind kind() const { return _kind; }

  // Unset floats read as the kind's default (above), or 0 for a name it does not use.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  bool HasFloat(std::string_view name) const { return _floats.find(name) != _floats.end(); }
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);

  // Most materials are shared by every user of an asset; one animated per object (a dissolving
  // card) is a copy of it.
  std::shared_ptr<Material> Instantiate() const { return std::make_shared<Material>(*this); }

  static std::string_view KindName(Kind kind);
  static std::optional<Kind> KindFromName(std::string_view name);
  // {"kind": "Dissolve", "floats": {"_EdgeWidth": 0.1}, "colors": {"_FullGlowDissolveEdgeColor": "#FFAA00"}}.
  // Anything else (unknown kind or field, wrong types, bad colour) is logged and gives none.
  static std::shared_ptr<Material> FromJson(std::string name, const nlohmann::json& json);

private:
  std::string _name;
  Kind _kind = Kind::None;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, Color, std::less<>> _colors;
};

}  // namespace engine
