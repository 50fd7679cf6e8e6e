/*
 * Keeps the names and default parameters of the material kinds, and builds materials from JSON. A
 * getter looks at the values set on the material first and falls back to a default picked by kind
 * and name, so unset parameters are not stored. FromJson settles the kind before anything else,
 * then fills in parameters through the same setters that code uses at run time.
 */
#include "engine/render/Material.h"

#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Both name lookups read this table. A kind without an entry would be reported as "None" by
// KindName and be refused by FromJson.
constexpr std::array<std::pair<Material::Kind, std::string_view>, 7> KIND_NAMES{{
    {Material::Kind::None, "None"},
    {Material::Kind::Grayscale, "Grayscale"},
    {Material::Kind::Highlight, "Highlight"},
    {Material::Kind::Dissolve, "Dissolve"},
    {Material::Kind::DirectionalFade, "DirectionalFade"},
    {Material::Kind::Wipe, "Wipe"},
    {Material::Kind::Effect, "Effect"},
}};

// The same name can mean a different default per kind: "_Softness" is 0.25 for DirectionalFade,
// 0.1 for Wipe and 0 for the others.
float DefaultFloat(Material::Kind kind, std::string_view name) {
  using K = Material::Kind;
  if (name == "_Intensity" && kind == K::Highlight) return 1.0f;
  if (name == "_FullGlowDissolveFade" && kind == K::Dissolve) return 1.0f;
  if (name == "_EdgeWidth" && kind == K::Dissolve) return 0.08f;
  // Distances across a picture run from 0 to 1, so a fade of 2 lies past the far side and a glow
  // of -1 before the start side: an untouched material shows the picture whole.
  if (name == "_DirectionalAlphaFadeFade" && kind == K::DirectionalFade) return 2.0f;
  if (name == "_DirectionalGlowFadeFade" && kind == K::DirectionalFade) return -1.0f;
  if (name == "_Softness") return kind == K::DirectionalFade ? 0.25f : kind == K::Wipe ? 0.1f : 0.0f;
  if (name == "_Speed" && kind == K::Effect) return 0.35f;
  return 0.0f;
}

Color DefaultColor(Material::Kind kind, std::string_view name) {
  using K = Material::Kind;
  if (name == "_FullGlowDissolveEdgeColor" && kind == K::Dissolve) return Color{1.0f, 0.6f, 0.1f, 1.0f};
  if (name == "_DirectionalGlowColor" && kind == K::DirectionalFade) return Color{1.0f, 0.9f, 0.5f, 1.0f};
  if (name == "_Color" && (kind == K::Highlight || kind == K::Effect)) return Color{1.0f, 0.85f, 0.3f, 1.0f};
  return Color::White();
}

}  // namespace

float Material::GetFloat(std::string_view name) const {
  // The map compares with std::less<>, so a string_view is looked up without building a
  // std::string.
  if (auto it = _floats.find(name); it != _floats.end()) return it->second;
  return DefaultFloat(_kind, name);
}

void Material::SetFloat(std::string_view name, float value) {
  // A refused value leaves the earlier one, or the default, in force.
  if (!std::isfinite(value)) {
    spdlog::warn("Material '{}': {} = {} ignored, it must be a finite number", _name, name, value);
    return;
  }
  _floats.insert_or_assign(std::string(name), value);
}

Color Material::GetColor(std::string_view name) const {
  if (auto it = _colors.find(name); it != _colors.end()) return it->second;
  return DefaultColor(_kind, name);
}

void Material::SetColor(std::string_view name, const Color& color) { _colors.insert_or_assign(std::string(name), color); }

std::string_view Material::KindName(Kind kind) {
  for (const auto& [k, n] : KIND_NAMES) {
    if (k == kind) return n;
  }
  return "None";
}

std::optional<Material::Kind> Material::KindFromName(std::string_view name) {
  for (const auto& [k, n] : KIND_NAMES) {
    if (n == name) return k;
  }
  return std::nullopt;
}

std::shared_ptr<Material> Material::FromJson(std::string name, const nlohmann::json& json) {
  // Each failure goes through here, so a bad entry late in the file gives up the whole material
  // rather than returning it half filled.
  auto fail = [&](std::string_view why) -> std::shared_ptr<Material> {
    spdlog::error("Material '{}': {}", name, why);
    return nullptr;
  };
  if (!json.is_object()) return fail("not an object");
  const auto kindIt = json.find("kind");
  if (kindIt == json.end() || !kindIt->is_string()) return fail("no \"kind\" name");
  const auto kind = KindFromName(kindIt->get<std::string>());
  if (!kind) return fail(fmt::format("unknown kind '{}'", kindIt->get<std::string>()));
  auto material = std::make_shared<Material>(name, *kind);
  for (const auto& [key, value] : json.items()) {
    if (key == "kind") continue;
    if (key == "floats") {
      if (!value.is_object()) return fail("\"floats\" is not an object");
      for (const auto& [param, number] : value.items()) {
        if (!number.is_number() || !std::isfinite(number.get<double>())) return fail(fmt::format("float '{}' is not a number", param));
        material->SetFloat(param, number.get<float>());
      }
    } else if (key == "colors") {
      if (!value.is_object()) return fail("\"colors\" is not an object");
      for (const auto& [param, hex] : value.items()) {
        // A value that is not a string takes the same failure path as a string that does not
        // parse.
        const auto color = hex.is_string() ? Color::FromHex(hex.get<std::string>()) : std::nullopt;
        if (!color) return fail(fmt::format("colour '{}' is not \"#RRGGBB[AA]\"", param));
        material->SetColor(param, *color);
      }
    } else {
      // Refusing unknown fields catches a misspelt "color", which would otherwise leave the
      // defaults in use unnoticed. Parameter names inside "floats" and "colors" are not checked
      // and are stored as they come.
      return fail(fmt::format("unknown field '{}'", key));
    }
  }
  return material;
}

}  // namespace engine
