#pragma once

#include "engine/core/Ref.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class Dropdown;
class GameObject;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace vestrel {

class CardHighlighter;
class CheckBox;

// The settings that can be changed in battle: frame rate, card highlights, language, battle speed,
// music and sound. Changes go to the settings record (saved with the game's next save).
class CombatSettingsDisplay : public CanvasDisplay {
public:
  // Object names a script or test can find and press.
  static constexpr const char* LANGUAGE_LIST = "Language List";
  static constexpr const char* FPS_BOX = "60 FPS Box";
  static constexpr const char* HIGHLIGHT_BOX = "Highlight Box";

  static constexpr float COMBAT_SPEED_FRACTION = 0.1f;
  static constexpr float MIN_COMBAT_SPEED = 0.5f;
  static constexpr float MAX_COMBAT_SPEED = 1.5f;
  static constexpr float REALTIME_DUEL_SPEED = 1.5f;
  // A volume at or below this switches the channel off.
  static constexpr float MIN_VOLUME = 0.01f;

  struct Parts {
    CheckBox* fpsCheckBox = nullptr;
    CheckBox* highlightCheckBox = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundSlider = nullptr;
    engine::Slider* combatSpeedSlider = nullptr;
    engine::Text* combatSpeedValue = nullptr;
    engine::GameObject* musicOnButton = nullptr;
    engine::GameObject* musicOffButton = nullptr;
    engine::GameObject* soundOnButton = nullptr;
    engine::GameObject* soundOffButton = nullptr;
    // Filled with the languages, each named in itself, unless it holds options already.
    engine::Dropdown* languageSelector = nullptr;
    // Told after each change of the highlight setting, so the marks follow at once.
    CardHighlighter* highlighter = nullptr;
  };
  void SetupSettings(const Parts& parts);
  // The screen drawn under `canvas` over its darkening backdrop, hidden until shown.
  static CombatSettingsDisplay* Build(engine::Scene& scene, engine::GameObject* canvas, CardHighlighter* highlighter);

  // The slider step nearest to a speed (0.1 a step from 0.5), so a speed stored as 0.7 (which is
  // 1.9999999 steps in single precision) stands on step 2.
  static int SpeedStep(float speed);
  // The speed of a slider value, rounded to its step.
  static float SpeedOfStep(float value);
  // "110%": the speed in whole percent.
  static std::string SpeedText(float speed);

  // A value outside the languages is ignored (logged), and the list shows the language again.
  void ChangeLanguage(int value);
  void SetCombatSpeed(float value);
  void SetMusicVolume(float value);
  void SetSoundVolume(float value);
  void EnableSound(bool state);
  void EnableMusic(bool state);
  void SetUI();

protected:
  void Start() override;

private:
  void DrawSpeed();
  void DrawAudio();

  engine::Ref<CheckBox> _60FPSCheckBox;
  engine::Ref<CheckBox> _highlightCheckBox;
  engine::Ref<engine::Slider> _musicSlider;
  engine::Ref<engine::Slider> _soundSlider;
  engine::Ref<engine::Slider> _combatSpeedSlider;
  engine::Ref<engine::Text> _combatSpeedValue;
  engine::Ref<engine::Dropdown> _languageSelector;
  engine::Ref<engine::GameObject> _musicOnButton;
  engine::Ref<engine::GameObject> _musicOffButton;
  engine::Ref<engine::GameObject> _soundOnButton;
  engine::Ref<engine::GameObject> _soundOffButton;
  engine::Ref<CardHighlighter> _highlighter;
};

}  // namespace vestrel
