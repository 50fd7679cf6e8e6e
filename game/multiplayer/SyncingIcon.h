#pragma once

namespace vestrel {

// The mark the battle shows while it waits for the other device: a clockwise spin of one turn per
// rotationAnimationDuration seconds of real time, standing still while hidden and starting a fresh
// turn from where it stands when shown again. One per battle scene.
class SyncingIcon {
public:
  explicit SyncingIcon(float rotationAnimationDuration = 2.0f);
  ~SyncingIcon();
  SyncingIcon(const SyncingIcon&) = delete;
  SyncingIcon& operator=(const SyncingIcon&) = delete;

  static SyncingIcon* instance() { return s_instance; }
  static void ResetStatics() { s_instance = nullptr; }

  void Show();
  void Hide();
  void Update(float unscaledDeltaSeconds);

  bool shown() const { return _shown; }
  // Degrees about the screen axis, in (-360, 0]; clockwise is negative.
  float rotationDegrees() const;

private:
  static inline SyncingIcon* s_instance = nullptr;

  float _duration;
  bool _shown = false;
  float _turnStartDegrees = 0.0f;  // where the current turn began
  float _turnElapsed = 0.0f;       // seconds into the current turn
};

}  // namespace vestrel
