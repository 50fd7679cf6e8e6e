/*
 * Matches one looping music track to the scene that is loaded. A scene change calls FadeOut, whose
 * routine lowers the volume and then empties _currentTrack; the sceneLoaded event leads through
 * RowOf and PlayTrack to IE_FadeIn, which waits for that emptiness before it starts the new track.
 * The two routines share the track pointers, _fadingOut and two request counters. A newer request
 * raises a counter, and a routine holding an older number ends itself at its next check.
 */
#include "game/sfx/MusicPlayer.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace vestrel {

void MusicPlayer::Setup(engine::IAudio* audio, std::vector<SceneMusic> table) {
  _audio = audio;
  sceneMusicList = std::move(table);
}

std::vector<SceneMusic> MusicPlayer::DefaultMusicTable(engine::AudioClipCache& clips) {
  std::vector<SceneMusic> table;
  for (const char* scene : {"Login", "Home", "Mictlan", "Battlefield"}) {
    table.push_back(SceneMusic{scene, clips.Load(std::string(MUSIC_FOLDER) + "/" + scene)});
  }
  return table;
}

void MusicPlayer::Awake() {
  // Set first, because SetVolume reaches the player through _instance.
  _instance = this;
  SetVolume();
}

void MusicPlayer::OnEnable() {
  _sceneLoadedToken = engine().scenes().sceneLoaded.Add(this, [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void MusicPlayer::OnDisable() { engine().scenes().sceneLoaded.Remove(this); }

const SceneMusic* MusicPlayer::RowOf(const std::string& sceneName) const {
  // With duplicate scene names the first row wins. The returned pointer refers into
  // sceneMusicList, so it lasts only until Setup replaces the table.
  auto it = std::find_if(sceneMusicList.begin(), sceneMusicList.end(),
                         [&](const SceneMusic& row) { return row.scene == sceneName; });
  return it == sceneMusicList.end() ? nullptr : &*it;
}

void MusicPlayer::OnSceneLoaded(engine::Scene& scene) {
  // A scene without a row leaves the music as it is.
  if (const SceneMusic* row = RowOf(scene.name())) PlayTrack(row->audioTrack);
}

void MusicPlayer::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  SetVolume();
}

void MusicPlayer::SetVolume() {
  if (MusicPlayer* player = _instance.get()) player->ApplyVolume(_musicVolume);
}

void MusicPlayer::ApplyVolume(float volume) {
  if (_audio != nullptr) _audio->SetMusicVolume(volume);
}

void MusicPlayer::FadeOut(const std::string& sceneName) {
  MusicPlayer* player = _instance.get();
  if (player == nullptr || !player->isActiveAndEnabled()) return;
  player->StartRoutine(player->IE_FadeOut(sceneName));
}

void MusicPlayer::ForcePlayTrack() {
  MusicPlayer* player = _instance.get();
  if (player == nullptr) return;
  if (const SceneMusic* row = player->RowOf(player->engine().scenes().activeSceneName())) {
    player->PlayTrack(row->audioTrack);
  }
}

void MusicPlayer::PlayTrack(const std::shared_ptr<engine::AudioClip>& newTrack) {
  if (!isActiveAndEnabled()) return;
  if (_requestedTrack) {
    // A fade-in is waiting: the same track again changes nothing, another one replaces it.
    if (newTrack == _requestedTrack) return;
  } else if (newTrack == _currentTrack && !_fadingOut) {
    // The wanted track is already playing and stays. During a fade-out the request goes on, since
    // that fade ends by clearing _currentTrack.
    return;
  }
  _requestedTrack = newTrack;
  StartRoutine(IE_FadeIn(newTrack, ++_fadeInRequest));
}

engine::Routine MusicPlayer::IE_FadeOut(std::string sceneName) {
  const SceneMusic* row = RowOf(sceneName);
  // The next scene shares this track, so it plays on, unless a waiting fade-in is about to replace
  // it.
  if (row != nullptr && row->audioTrack == _currentTrack && !_requestedTrack) co_return;
  int request = ++_fadeOutRequest;
  ++_fadeInRequest;  // a fade-in still rising gives way to the fade-out
  _requestedTrack.reset();
  _fadingOut = true;
  float timer = 0.0f;
  const float target = _musicVolume;
  while (timer < fadeOutTime) {
    if (request != _fadeOutRequest) co_return;  // a later fade-out took over
    timer += static_cast<float>(time().fixedDeltaTime);
    // With a target of 0.8, a fadeOutTime of 1 and timer at 0.25, the volume is 0.8 * 0.75 = 0.6.
    ApplyVolume(target * std::clamp(1.0f - timer / fadeOutTime, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  // Emptying this releases an IE_FadeIn waiting in its loop.
  _currentTrack.reset();
  if (_audio != nullptr) _audio->StopMusic();
  _fadingOut = false;
}

engine::Routine MusicPlayer::IE_FadeIn(std::shared_ptr<engine::AudioClip> newTrack, int request) {
  co_await engine::EndOfFrame{};
  while (_currentTrack) {
    if (request != _fadeInRequest) co_return;  // a later request wins
    // Nothing is fading the old track out (a scene loaded without a change through the level
    // manager): fade it out here, or this track would wait for ever.
    if (!_fadingOut) {
      StartRoutine(IE_FadeOut(std::string()));
      _requestedTrack = newTrack;
      _fadeInRequest = request;  // the fade-out above made every fade-in give way; this one stays
    }
    co_await engine::NextFrame{};
  }
  // Checked again because the loop can end, or be skipped, without passing its own check.
  if (request != _fadeInRequest) co_return;
  // From here the track counts as current and no longer as requested, which is how PlayTrack tells
  // a waiting fade-in from a started one.
  _requestedTrack.reset();
  _currentTrack = newTrack;
  if (_audio != nullptr) _audio->PlayMusic(newTrack.get(), /*loop=*/true);
  float timer = 0.0f;
  const float target = _musicVolume;
  ApplyVolume(0.0f);
  while (timer < fadeInTime) {
    if (request != _fadeInRequest) co_return;
    timer += static_cast<float>(time().fixedDeltaTime);
    ApplyVolume(target * std::clamp(timer / fadeInTime, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
}

}  // namespace vestrel
