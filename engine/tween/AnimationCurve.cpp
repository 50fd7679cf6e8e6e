/*
 * Builds animation curves from keys and samples them by time. The factories and FromJson all end
 * in the sorting constructor, and AddKey inserts in place, so Evaluate can find its segment by
 * binary search without checking the order. FromJson is all or nothing: the first bad key ends the
 * read with a log line and no curve.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Missing and malformed are kept apart: an absent optional field reads as 0, while one that is
// present but not a finite number fails even when optional.
std::optional<float> ReadNumber(const nlohmann::json& key, const char* field, bool required, size_t index) {
  const auto found = key.find(field);
  if (found == key.end()) {
    if (!required) return 0.f;
    spdlog::error("Animation curve key {} has no \"{}\"", index, field);
    return std::nullopt;
  }
  if (!found->is_number()) {
    spdlog::error("Animation curve key {}: \"{}\" is not a number", index, field);
    return std::nullopt;
  }
  const double value = found->get<double>();
  if (!std::isfinite(value)) {
    spdlog::error("Animation curve key {}: \"{}\" is not finite", index, field);
    return std::nullopt;
  }
  return static_cast<float>(value);
}

}  // namespace

// The stable sort keeps keys that share a time in the order given, so the later one starts the
// segment that follows.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

// Both tangents equal the slope of the line, which makes the cubic collapse to it: (0, 0) to (2,
// 10) gives slope 5 and reads 5 at time 1. Equal times would divide by zero, so the slope is then
// 0.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  const float slope = span != 0.f ? (valueEnd - valueStart) / span : 0.f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0.f, 0.f}, {timeEnd, value, 0.f, 0.f}});
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json) {
  if (!json.is_array()) {
    spdlog::error("Animation curve must be an array of keys, got {}", json.type_name());
    return std::nullopt;
  }
  std::vector<Keyframe> keys;
  keys.reserve(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    if (!entry.is_object()) {
      spdlog::error("Animation curve key {} is not an object", i);
      return std::nullopt;
    }
    // Unknown names are refused because a misspelt tangent would otherwise pass silently as 0.
    for (const auto& item : entry.items()) {
      const std::string& name = item.key();
      if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent") {
        spdlog::error("Animation curve key {} has unknown field \"{}\"", i, name);
        return std::nullopt;
      }
    }
    // All four fields are read before the test, so one pass logs every bad field of this key.
    const auto time = ReadNumber(entry, "time", true, i);
    const auto value = ReadNumber(entry, "value", true, i);
    const auto inTangent = ReadNumber(entry, "inTangent", false, i);
    const auto outTangent = ReadNumber(entry, "outTangent", false, i);
    if (!time || !value || !inTangent || !outTangent) return std::nullopt;
    keys.push_back({*time, *value, *inTangent, *outTangent});
  }
  return AnimationCurve(std::move(keys));
}

nlohmann::json AnimationCurve::ToJson() const {
  auto json = nlohmann::json::array();
  for (const auto& key : _keys) {
    json.push_back({{"time", key.time}, {"value", key.value}, {"inTangent", key.inTangent}, {"outTangent", key.outTangent}});
  }
  return json;
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return std::clamp(time, 0.f, 1.f);
  // NaN fails both range checks below and would send the search to end(), which must not be
  // dereferenced.
  if (std::isnan(time)) return _keys.front().value;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;

  // First key strictly after time; the one before it starts the segment.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  // The range checks leave time strictly between the first and last key, so next is neither
  // begin() nor end().
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.f) return b.value;

  // Tangents are per unit of time and s runs 0 to 1, hence the factor span on them below. With
  // flat tangents, values 0 and 1 and s = 0.25, only h01 counts and the result is 0.15625.
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::upper_bound(_keys.begin(), _keys.end(), key, ByTime);
  _keys.insert(at, key);
}

}  // namespace engine
