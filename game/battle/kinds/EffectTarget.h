#pragma once

namespace vestrel {

// A creature, counter card or hero portrait as the running battle names it to the effect and
// target kinds: a handle that compares and says whether it names anything, nothing to look into.
// The battle that made it turns it back into its own object.
class EffectTarget {
public:
  EffectTarget() = default;
  static EffectTarget Of(void* thing) {
    EffectTarget target;
    target._thing = thing;
    return target;
  }

  void* thing() const { return _thing; }
  explicit operator bool() const { return _thing != nullptr; }
  friend bool operator==(const EffectTarget&, const EffectTarget&) = default;

private:
  void* _thing = nullptr;
};

}  // namespace vestrel
