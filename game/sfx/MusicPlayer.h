#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/sfx/SceneMusic.h"

namespace engine {
class AudioClip;
class AudioClipCache;
class IAudio;
class Scene;
}  // namespace engine

namespace vestrel {

// One music track per scene: fades the track out before a scene change, fades the next scene's
// in after it, and plays on without a break when both scenes share a track. Fades step by the
// engine's fixed step once per rendered frame, so they last a number of frames, not seconds.
class MusicPlayer : public engine::Component {
public:
  static constexpr const char* MUSIC_FOLDER = "Audio/Music";

  static MusicPlayer* instance() { return _instance.get(); }
  static void ResetStatics() { _instance.Reset(); }

  // The audio service (null: silent) and the music table.
  void Setup(engine::IAudio* audio, std::vector<SceneMusic> sceneMusicList);
  // The table of the four scenes, each with the track "<MUSIC_FOLDER>/<scene>".
  static std::vector<SceneMusic> DefaultMusicTable(engine::AudioClipCache& clips);

  // Before a change to sceneName: fades the current track out unless that scene plays it too.
  static void FadeOut(const std::string& sceneName);
  // Plays the active scene's track as if the scene had just loaded.
  static void ForcePlayTrack();
  // The music source's volume becomes the settings' music volume (0 while music is off).
  static void SetVolume();
  static void SetMusicVolume(float volume);
  static float musicVolume() { return _musicVolume; }

  float fadeOutTime = 1.0f;
  float fadeInTime = 1.0f;
  const std::shared_ptr<engine::AudioClip>& currentTrack() const { return _currentTrack; }
  bool fadingOut() const { return _fadingOut; }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnSceneLoaded(engine::Scene& scene);
  const SceneMusic* RowOf(const std::string& sceneName) const;
  void PlayTrack(const std::shared_ptr<engine::AudioClip>& newTrack);
  void ApplyVolume(float volume);
  engine::Routine IE_FadeOut(std::string sceneName);
  engine::Routine IE_FadeIn(std::shared_ptr<engine::AudioClip> newTrack, int request);

  inline static engine::Ref<MusicPlayer> _instance;
  inline static float _musicVolume = 1.0f;

  engine::IAudio* _audio = nullptr;
  std::vector<SceneMusic> sceneMusicList;
  std::shared_ptr<engine::AudioClip> _currentTrack;
  std::shared_ptr<engine::AudioClip> _requestedTrack;  // the latest fade-in asked for
  int _fadeInRequest = 0;  // the latest fade-in; older ones give way
  int _fadeOutRequest = 0;
  bool _fadingOut = false;
  engine::EventToken _sceneLoadedToken;
};

}  // namespace vestrel
