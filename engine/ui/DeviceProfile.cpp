/*
 * Describes simulated screens and computes the area left inside their insets. Parse tries the
 * preset names first and then reads a size with optional insets; any failure along the way clears
 * one flag, so every bad text ends in the same logged error and an empty result.
 */
#include "engine/ui/DeviceProfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <spdlog/spdlog.h>

namespace engine {

namespace {

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12px" fails, and from_chars accepts "inf" and "nan", which
  // the finite check turns away.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Empty pieces are kept, so "1,,2" yields three parts and the empty one later fails as a number.
// The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

Vector2 DeviceProfile::safeSize() const {
  // Clamped at zero, so insets larger than the screen give an empty area, never a negative one.
  return Vector2{std::max(0.0f, size.x - insetLeft - insetRight), std::max(0.0f, size.y - insetTop - insetBottom)};
}

float DeviceProfile::safeAspectRatio() const {
  const Vector2 safe = safeSize();
  return safe.x > 0.0f ? safe.y / safe.x : 0.0f;
}

Rect DeviceProfile::SafeAreaOn(Vector2 outputSize) const {
  // A profile without a usable size can't be scaled, so the whole output counts as safe.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return Rect{0.0f, 0.0f, outputSize.x, outputSize.y};
  const float kx = outputSize.x / size.x;
  const float ky = outputSize.y / size.y;
  const Vector2 safe = safeSize();
  // The origin is at the bottom left, hence insetBottom as the y offset. The notched phone on a
  // 540x1200 output has both scales at 0.5 and gives x 0, y 30, width 540, height 1110.
  return Rect{insetLeft * kx, insetBottom * ky, safe.x * kx, safe.y * ky};
}

const std::vector<DeviceProfile>& DeviceProfile::Presets() {
  static const std::vector<DeviceProfile> presets{
      {"phone", {1080.0f, 1920.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
      {"tall-phone", {1080.0f, 2400.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
      {"notched-phone", {1080.0f, 2400.0f}, 120.0f, 60.0f, 0.0f, 0.0f},
      {"tablet", {1536.0f, 2048.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
      {"landscape", {1920.0f, 1080.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  return presets;
}

std::optional<DeviceProfile> DeviceProfile::Parse(std::string_view text) {
  for (const DeviceProfile& preset : Presets()) {
    if (preset.name == text) return preset;
  }
  const std::size_t colon = text.find(':');
  // Without a colon, npos makes this the whole text.
  const std::string_view sizeText = text.substr(0, colon);
  const auto dims = Split(sizeText, 'x');
  DeviceProfile profile;
  profile.name = std::string(text);
  bool ok = dims.size() == 2;
  if (ok) {
    const auto w = ParseNumber(dims[0]);
    const auto h = ParseNumber(dims[1]);
    ok = w && h && *w > 0.0f && *h > 0.0f;
    if (ok) profile.size = Vector2{*w, *h};
  }
  if (ok && colon != std::string_view::npos) {
    const auto insets = Split(text.substr(colon + 1), ',');
    ok = insets.size() == 4;
    float values[4] = {};
    // Stops at the first bad value; ok also guards the indexing, as it is false unless there are
    // exactly four insets.
    for (std::size_t i = 0; ok && i < 4; ++i) {
      const auto v = ParseNumber(insets[i]);
      ok = v && *v >= 0.0f;
      if (ok) values[i] = *v;
    }
    if (ok) {
      profile.insetTop = values[0];
      profile.insetBottom = values[1];
      profile.insetLeft = values[2];
      profile.insetRight = values[3];
      // Insets that leave no width or height are refused, so "100x100:60,40,0,0" fails although
      // each number is valid.
      ok = profile.safeSize().x > 0.0f && profile.safeSize().y > 0.0f;
    }
  }
  if (!ok) {
    spdlog::error("Device '{}' not understood: use a preset name, WxH or WxH:top,bottom,left,right", text);
    return std::nullopt;
  }
  return profile;
}

}  // namespace engine
