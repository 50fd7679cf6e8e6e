/*
 * Builds the maze's settings panel in code and ties its buttons to the shared SettingsData and the
 * LocalisationSystem. A button reads the current value, adds a step or flips it, and passes it to
 * a setter, which limits and stores it; SetUI then rewrites the value labels from the stored
 * settings, so they show what was kept and not what was asked for. Build must run once before Show
 * has anything to display, and the buttons hold a pointer to this component.
 */
#include "game/mictlan/MictlanSettingsDisplay.h"

#include <algorithm>
#include <array>
#include <functional>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/mictlan/MictlanText.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// A volume must be above this to count as audible; 0.01 itself is already off. Comparing with a
// small margin instead of zero absorbs the rounding left by repeated steps of 0.1.
constexpr float VOLUME_THRESHOLD = 0.01f;

// Each language in its own name.
constexpr std::array<const char*, MictlanSettingsDisplay::LANGUAGES> OWN_LANGUAGE_NAMES{
    "English", "Français", "Nederlands", "Español", "Português", "Italiano", "Deutsch"};

// Stays silent when no player exists.
void PlaySelect() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
}

engine::Text* Label(engine::Scene& scene, GameObject* parent, const char* name, Vector2 at, Vector2 size, float font) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(at, size);
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(font);
  text->SetColor(HexColor("#F4E9D8"));
  text->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  // The wide labels reach to x = 280 while the side buttons begin at 265 (330 less half of 130),
  // so a label must not take presses in the shared strip.
  text->SetRaycastTarget(false);
  return text;
}

// The action is taken by value and moved into the click event, which keeps it after this call
// returns.
void Button(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& label, Vector2 at,
            Vector2 size, std::function<void()> action) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(at, size);
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(HexColor("#7A4FA8"));
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->onClick.Add(std::move(action));
  Label(scene, object, "Label", Vector2{0.0f, 0.0f}, size, 44.0f)->SetText(label);
}

}  // namespace

// Leaves the labels alone, unlike the other setters; the toggle button calls SetUI itself.
void MictlanSettingsDisplay::Enable60FPS(bool state) { SaveMaster::settingsData().Enable60FPS(state); }

// Wraps in both directions, so the arrow buttons can pass the current index plus or minus one. The
// second addition is needed because % keeps the sign in C++: -1 gives -1, then 6, the last
// language; 7 gives 0, the first.
void MictlanSettingsDisplay::ChangeLanguage(int value) {
  LocalisationSystem::ChangeLanguage(((value % LANGUAGES) + LANGUAGES) % LANGUAGES);
  SetUI();
}

// Limits the value, so the buttons need no end checks: 10.0 plus a step asks for 10.5 and stores
// 10.0, and 2.0 less a step stores 2.0. The lower end matters beyond this screen, as the maze
// replaces a distance under 2.0 with 5.0 on entry.
void MictlanSettingsDisplay::SetCamDistance(float value) {
  SaveMaster::settingsData().SetMictlanCamDistance(std::clamp(value, MIN_CAM_DISTANCE, MAX_CAM_DISTANCE));
  SetUI();
}

// The value alone decides the switch, so raising the volume from silence also turns music back on.
// A step down from 0.1 lands near 0 and turns it off.
void MictlanSettingsDisplay::SetMusicVolume(float value) {
  SettingsData& settings = SaveMaster::settingsData();
  // Down to nothing switches music off and keeps the last audible volume for later.
  settings.EnableMusic(value > VOLUME_THRESHOLD);
  if (value > VOLUME_THRESHOLD) settings.SetMusicVolume(value);
  SetUI();
}

// Follows the same rule as the music volume: a value at or under the threshold switches sound off
// without overwriting the stored level.
void MictlanSettingsDisplay::SetSoundVolume(float value) {
  SettingsData& settings = SaveMaster::settingsData();
  settings.EnableSound(value > VOLUME_THRESHOLD);
  if (value > VOLUME_THRESHOLD) settings.SetSoundVolume(value);
  SetUI();
}

// Flips the switch only; the stored volume is left as it was.
void MictlanSettingsDisplay::EnableMusic(bool state) {
  SaveMaster::settingsData().EnableMusic(state);
  SetUI();
  PlaySelect();
}

void MictlanSettingsDisplay::EnableSound(bool state) {
  SaveMaster::settingsData().EnableSound(state);
  SetUI();
  PlaySelect();
}

// Activates the panel first and then refills it, since the settings may have changed while it was
// hidden.
void MictlanSettingsDisplay::Show() {
  if (_root != nullptr) _root->SetActive(true);
  SetUI();
}

void MictlanSettingsDisplay::Hide() {
  if (_root != nullptr) _root->SetActive(false);
}

// Positions are centre offsets inside a 900 by 1200 panel. The lowest button sits at -530 with
// half its height, 55, below that, so it ends at -585, just inside the edge at -600. A new row
// needs a taller panel or tighter spacing.
void MictlanSettingsDisplay::Build(engine::Scene& scene, GameObject* parent) {
  _root = scene.CreateUIObject("Maze Settings", parent);
  _root->rectTransform()->PlaceByCenter(Vector2{0.0f, 0.0f}, Vector2{900.0f, 1200.0f});
  _root->AddComponent<engine::Image>()->SetColor(HexColor("#2B1B3D"));
  const Vector2 wide{560.0f, 110.0f};
  const Vector2 small{130.0f, 110.0f};
  _fpsText = Label(scene, _root, "FPS", Vector2{0.0f, 470.0f}, wide, 46.0f);
  // The new state is worked out when the button is pressed, not when it is built, so it follows
  // changes made elsewhere.
  Button(scene, _root, "Toggle 60 FPS", "60 FPS", Vector2{0.0f, 360.0f}, wide,
         [this] { Enable60FPS(!SaveMaster::settingsData().enable60FPS()); SetUI(); });
  _languageText = Label(scene, _root, "Language", Vector2{0.0f, 230.0f}, wide, 46.0f);
  Button(scene, _root, "Previous Language", "<", Vector2{-330.0f, 230.0f}, small,
         [this] { ChangeLanguage(static_cast<int>(LocalisationSystem::language()) - 1); });
  Button(scene, _root, "Next Language", ">", Vector2{330.0f, 230.0f}, small,
         [this] { ChangeLanguage(static_cast<int>(LocalisationSystem::language()) + 1); });
  _camDistanceValue = Label(scene, _root, "Camera Distance", Vector2{0.0f, 80.0f}, wide, 46.0f);
  Button(scene, _root, "Camera Closer", "-", Vector2{-330.0f, 80.0f}, small,
         [this] { SetCamDistance(SaveMaster::settingsData().mictlanCamDistance() - CAM_DISTANCE_STEP); });
  Button(scene, _root, "Camera Farther", "+", Vector2{330.0f, 80.0f}, small,
         [this] { SetCamDistance(SaveMaster::settingsData().mictlanCamDistance() + CAM_DISTANCE_STEP); });
  _musicText = Label(scene, _root, "Music", Vector2{0.0f, -70.0f}, wide, 46.0f);
  Button(scene, _root, "Music Down", "-", Vector2{-330.0f, -70.0f}, small,
         [this] { SetMusicVolume(SaveMaster::settingsData().GetMusicVolume() - VOLUME_STEP); });
  Button(scene, _root, "Music Up", "+", Vector2{330.0f, -70.0f}, small,
         [this] { SetMusicVolume(SaveMaster::settingsData().GetMusicVolume() + VOLUME_STEP); });
  Button(scene, _root, "Toggle Music", MictlanText("id_mictlan_music"), Vector2{0.0f, -180.0f}, wide,
         [this] { EnableMusic(!SaveMaster::settingsData().enableMusic()); });
  _soundText = Label(scene, _root, "Sound", Vector2{0.0f, -310.0f}, wide, 46.0f);
  Button(scene, _root, "Sound Down", "-", Vector2{-330.0f, -310.0f}, small,
         [this] { SetSoundVolume(SaveMaster::settingsData().GetSoundVolume() - VOLUME_STEP); });
  Button(scene, _root, "Sound Up", "+", Vector2{330.0f, -310.0f}, small,
         [this] { SetSoundVolume(SaveMaster::settingsData().GetSoundVolume() + VOLUME_STEP); });
  Button(scene, _root, "Toggle Sound", MictlanText("id_mictlan_sound"), Vector2{0.0f, -420.0f}, wide,
         [this] { EnableSound(!SaveMaster::settingsData().enableSound()); });
  Button(scene, _root, "Close Maze Settings", MictlanText("id_close"), Vector2{0.0f, -530.0f}, wide, [this] { Hide(); });
  _root->SetActive(false);
}

void MictlanSettingsDisplay::SetUI() {
  // Setters may be called before Build. One label stands for the whole set, because Build creates
  // them together.
  if (_fpsText == nullptr) return;
  const SettingsData& settings = SaveMaster::settingsData();
  _fpsText->SetText(fmt::format("60 FPS: {}", settings.enable60FPS() ? "✓" : "✗"));
  // Keeps the index inside the name table whatever the localisation system reports.
  const int language = std::clamp(static_cast<int>(LocalisationSystem::language()), 0, LANGUAGES - 1);
  _languageText->SetText(OWN_LANGUAGE_NAMES[static_cast<std::size_t>(language)]);
  _camDistanceValue->SetText(fmt::format("{} {:.1f}", MictlanText("id_mictlan_camera"), settings.mictlanCamDistance()));
  // Volumes are stored as fractions and shown as whole percents: 0.7 becomes 70 %.
  _musicText->SetText(fmt::format("{} {:.0f} %", MictlanText("id_mictlan_music"), settings.GetMusicVolume() * 100.0f));
  _soundText->SetText(fmt::format("{} {:.0f} %", MictlanText("id_mictlan_sound"), settings.GetSoundVolume() * 100.0f));
}

}  // namespace vestrel
