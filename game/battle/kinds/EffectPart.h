#pragma once

namespace vestrel {

// The visual part a skill's effect left at one target (a flame, a shield), filled by the view
// when it plays one and empty in a headless battle. Rules never read it; they hand it on to the
// operation that keeps it as a state's mark or takes it away.
class EffectPart {
public:
  EffectPart() = default;
  static EffectPart Of(void* part) {
    EffectPart handle;
    handle._part = part;
    return handle;
  }

  void* part() const { return _part; }
  explicit operator bool() const { return _part != nullptr; }

private:
  void* _part = nullptr;
};

}  // namespace vestrel
