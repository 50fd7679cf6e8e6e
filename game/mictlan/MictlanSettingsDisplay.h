#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace vestrel {

// The maze's settings screen: 60 frames a second, the language, the camera distance, music and
// sound. Nothing here asks for a save: the settings go with the next one.
class MictlanSettingsDisplay : public engine::Component {
public:
  static constexpr float MIN_CAM_DISTANCE = 2.0f;
  static constexpr float MAX_CAM_DISTANCE = 10.0f;
  static constexpr float CAM_DISTANCE_STEP = 0.5f;
  static constexpr float VOLUME_STEP = 0.1f;
  static constexpr int LANGUAGES = 7;

  // Builds the screen under parent (hidden until Show).
  void Build(engine::Scene& scene, engine::GameObject* parent);
  void Show();
  void Hide();

  void Enable60FPS(bool state);
  void ChangeLanguage(int value);
  void SetCamDistance(float value);
  void SetMusicVolume(float value);
  void SetSoundVolume(float value);
  void EnableMusic(bool state);
  void EnableSound(bool state);

  void SetUI();

private:
  engine::GameObject* _root = nullptr;
  engine::Text* _fpsText = nullptr;
  engine::Text* _languageText = nullptr;
  engine::Text* _camDistanceValue = nullptr;
  engine::Text* _musicText = nullptr;
  engine::Text* _soundText = nullptr;
};

}  // namespace vestrel
