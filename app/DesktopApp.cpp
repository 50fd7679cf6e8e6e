#include "app/DesktopApp.h"

#include <unistd.h>


#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/CardFacesScene.h"
#include "app/DemoScene.h"
#include "app/MotionScene.h"
#include "app/HomeScreens.h"
#include "engine/events/Event.h"
#include "app/BuildingsShowcase.h"
#include "app/ModesShowcase.h"
#include "app/OnlineSession.h"
#include "platform/http/CurlLibrary.h"
#include "platform/online/ServerRealtimeDb.h"
#include "app/StartUpNotice.h"
#include "app/TutorialShowcase.h"
#include "app/WidgetGallery.h"
#include "app/WindowBattleRun.h"
#include "app/WindowDuelRun.h"
#include "app/WindowMazeWalk.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlDeviceServices.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlGlLibraries.h"
#include "engine/sdl/SdlImageLibrary.h"
#include "engine/sdl/SdlMixerLibrary.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTtfLibrary.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/time/SystemClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"
#include "game/action_available/ActionAvailableHandler.h"
#include "game/app/AppRecordServices.h"
#include "game/app/AppServices.h"
#include "game/app/Bootstrapper.h"
#include "game/app/LevelManager.h"
#include "game/cards/Utilities.h"
#include "game/saving/AutoSaver.h"
#include "game/saving/data/DeviceTrustedTimeStore.h"
#include "platform/cloud/FolderCloudKeyValueStore.h"
#include "platform/notifications/DesktopNotificationService.h"
#include "platform/review/DesktopReviewFlow.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/ShellScenes.h"
#include "game/ui/general/SimulatedDevice.h"
#include "game/utilities/RandomSource.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/sfx/MusicPlayer.h"
#include "game/sfx/SfxPlayer.h"
#include "game/utilities/TimeSystem.h"
#include "platform/storage/DataFolder.h"

namespace vestrel {

namespace {

constexpr int TARGET_FRAME_RATE = 60;
// Threads that decode the sounds at start (the content loads on one more).
constexpr unsigned CLIP_DECODE_THREADS = 4;
constexpr const char* LOCAL_CLOUD_PLAYER = "local-player";

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "a signal";
  }
}

// Seconds since the process started, from the kernel's record of its start (Linux); falls back to
// the time since main() began.
double SecondsSinceProcessStart(std::chrono::steady_clock::time_point mainStart) {
  std::ifstream stat("/proc/self/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  auto close = content.rfind(')');
  long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec boot{};
  if (close != std::string::npos && ticksPerSecond > 0 && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
    std::istringstream fields(content.substr(close + 2));
    std::string field;
    // After the name: state is field 3; the start time is field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
      if (i == 22) {
        double started = std::stod(field) / static_cast<double>(ticksPerSecond);
        double now = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
        if (now >= started) return now - started;
      }
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - mainStart).count();
}

// Processor time of the calling thread or of the whole process so far.
double CpuSeconds(clockid_t clock) {
  timespec spent{};
  if (clock_gettime(clock, &spent) != 0) return 0.0;
  return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

// What the start-up's first step does (Bootstrapper::SavedGameHooks), done ahead: the save, then
// the content, whose start-up brings the save in line with it.
void PreloadSaveAndContent(const engine::Resources& resources) {
  SaveMaster::LoadData();
  RecordsStartUp::Install();
  if (!SOLibrary::Initialize(resources)) spdlog::error("Start-up: the content did not load completely");
  // The text table too: the start-up's localisation step takes it instead of parsing it then.
  LocalisationSystem::LoadTableAhead(resources);
}

// Every clip of the music and sound folders, under the names the players ask for
// ("Audio/Music/Login"): loaded once, then found in the cache. Decoding (converting to the
// device's rate) is the slow part and each clip is independent: a few threads share the list.
void PreloadClips(engine::IAudio& audio, engine::AudioClipCache& clips, const engine::Resources& resources) {
  struct Found {
    std::string name;
    std::filesystem::path file;
    std::uintmax_t bytes = 0;
    std::shared_ptr<engine::AudioClip> clip;
  };
  std::vector<Found> found;
  for (const char* folder : {MusicPlayer::MUSIC_FOLDER, SfxPlayer::SOUND_FOLDER}) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(resources.Root() / folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      std::error_code type;
      if (it->is_regular_file(type) && it->path().extension() == ".wav") {
        std::error_code size;
        const std::uintmax_t bytes = it->file_size(size);
        found.push_back(Found{std::string(folder) + "/" + it->path().stem().string(), it->path(), size ? 0 : bytes, nullptr});
      }
    }
  }
  // Longest first, so no thread is left with a long piece of music at the end.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.bytes > b.bytes; });
  std::atomic<std::size_t> next{0};
  const auto decode = [&] {
    for (std::size_t i = next++; i < found.size(); i = next++) found[i].clip = audio.LoadClip(found[i].file);
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < CLIP_DECODE_THREADS && i < found.size(); ++i) helpers.emplace_back(decode);
    decode();
  }
  for (Found& clip : found) {
    clips.Adopt(clip.name, std::move(clip.clip));  // a clip that failed is logged once, as Load does
  }
}

// A walk's typed text, handed to the input after the frame's events as the keyboard's would be.
class WalkTyping final : public engine::EngineSystem {
public:
  explicit WalkTyping(engine::Input& input) : _input(input) {}
  void Type(std::string text) { _pending += text; }
  void OnInput(engine::Engine&) override {
    if (_pending.empty()) return;
    _input.FeedText(_pending);
    _pending.clear();
  }

private:
  engine::Input& _input;
  std::string _pending;
};

// Presses the button of a walk step in the active scene, as a tap would.
void WalkStep(engine::Engine& engine, engine::UISystem& ui, WalkTyping& typing, const std::string& step) {
  // "type:TEXT" types TEXT into the focused text field (tap it first).
  if (step.rfind("type:", 0) == 0) {
    typing.Type(step.substr(5));
    spdlog::info("Walk: typed '{}' in '{}'", step.substr(5), engine.scenes().activeSceneName());
    return;
  }
  // "tap:NAME" taps the middle of the object through the pointer's path, so whatever lies on top
  // there (an input block) takes it, as it would take a finger.
  if (step.rfind("tap:", 0) == 0) {
    const std::string name = step.substr(4);
    engine::GameObject* object = engine.scenes().activeScene().Find(name);
    if (object == nullptr || object->rectTransform() == nullptr) {
      spdlog::warn("Walk: no '{}' to tap in '{}'", name, engine.scenes().activeSceneName());
      return;
    }
    const engine::Rect r = engine::UIGeometry::ScreenBounds(*object->rectTransform(), ui.screenSize().y);
    const bool taken = ui.TapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    spdlog::info("Walk: tapped '{}' in '{}'{}", name, engine.scenes().activeSceneName(), taken ? "" : " (nothing took it)");
    return;
  }
  std::string name = step == "popup" ? OPEN_POPUP_BUTTON : GoButtonName(step);
  // Any other control is pressed by its object's name (the battle's "Menu", "End Turn", ...).
  engine::GameObject* target = engine.scenes().activeScene().Find(name);
  if (target == nullptr) {
    name = step;
    target = engine.scenes().activeScene().Find(name);
  }
  if (target == nullptr || !ui.SendClick(target)) {
    spdlog::warn("Walk: no '{}' to press in '{}'", name, engine.scenes().activeSceneName());
    return;
  }
  spdlog::info("Walk: pressed '{}' in '{}'", name, engine.scenes().activeSceneName());
}

}  // namespace

int DesktopApp::Run() {
  const std::filesystem::path assets =
      _options.assets.empty() ? std::filesystem::path(VESTREL_ASSETS_DIR) : _options.assets;
  // Checked before anything loads: a wrong folder would otherwise show as one missing file after
  // another.
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    spdlog::error("Cannot start: the asset folder '{}' does not exist or is not a folder (see --assets)",
                  assets.string());
    return 1;
  }

  // A computer battle without a data folder of its own plays on a scratch save, so its result
  // never lands in the player's.
  std::filesystem::path scratchData;
  if ((!_options.computerBattle.empty() || _options.mazeWalk > 0) && _options.dataDir.empty()) {
    scratchData = std::filesystem::temp_directory_path() / ("vestrel-computer-battle-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratchData, ec);
    std::filesystem::create_directories(scratchData, ec);
    if (ec) {
      spdlog::error("Cannot make the scratch save folder '{}': {}", scratchData.string(), ec.message());
      return 1;
    }
  }
  struct ScratchRemover {
    const std::filesystem::path& folder;
    ~ScratchRemover() {
      std::error_code ignored;
      if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
  } scratchRemover{scratchData};
  // The save is read by the start-up, before any scene wakes, from this folder.
  if (!_options.dataDir.empty()) SaveMaster::SetDataFolder(_options.dataDir);
  if (!scratchData.empty()) SaveMaster::SetDataFolder(scratchData);
  spdlog::info("Saves in {}", SaveMaster::dataFolder().string());

  // The save, the content and the text table load on a thread of their own while the window and
  // its renderer are made: each takes a good part of the start-up and neither needs the other.
  // Nothing else touches the save hub, the library or the localisation until the thread is joined,
  // before the engine is made.
  // A seed makes a run's draws repeat (the set-up, the shuffles, the computer's choices): in place
  // before anything loads, the new player's start-up included.
  std::unique_ptr<RandomSource> seeded;
  std::unique_ptr<RandomSource::ScopedShared> seededShared;
  if (_options.seed) {
    seeded = std::make_unique<RandomSource>(*_options.seed);
    seededShared = std::make_unique<RandomSource::ScopedShared>(*seeded);
  }
  // SDL starts before any thread of ours: its start can fork (the message bus's autolaunch), and a
  // child forked while another thread holds an allocator lock hangs before it can exec (seen with
  // the sanitizer's allocator). The display starts right after, before the audio device opens: the
  // window and its renderer are the longest step of the start-up that must run here, and the sounds
  // decode beside them.
  engine::SdlPlatform::InstallSignalHandlers();
  engine::SdlPlatform platform(/*headless=*/true);
  if (!platform.ok()) return 1;
  engine::Resources resources(assets);
  std::jthread preload;
  if (!_options.demo) preload = std::jthread([&resources] { PreloadSaveAndContent(resources); });
  // The libraries opened at first use are opened here, beside SDL's start and the window's making
  // (a first caller waits for its library if it is not open yet), one after the other as the
  // loader opens one at a time, in the order they are needed: SDL_mixer for the audio device,
  // the window's OpenGL libraries for the renderer after the display has started, SDL_ttf and
  // SDL_image for the default font and the first pictures, then libcurl for the game clock's
  // first request.
  const bool glThroughEgl = engine::SdlPlatform::GlThroughEgl();
  const bool windowed = !_options.offscreen;
  std::jthread librariesPreload([glThroughEgl, windowed] {
    engine::SdlMixerLibrary::Load();
    if (windowed) engine::SdlGlLibraries::MapAhead(glThroughEgl);
    engine::SdlTtfLibrary::Load();
    engine::SdlImageLibrary::Load();
    platform::CurlLibrary::Load();
  });

  // Decoding the music and the sounds took the largest share of the start-up: it runs beside the
  // window's making, and the players find every clip in the cache.
  if (!_options.offscreen && !platform.StartVideo()) return 1;
  engine::SdlAudio audio;
  engine::AudioClipCache clips(audio, resources);
  std::jthread audioPreload;
  if (!_options.demo) audioPreload = std::jthread([&audio, &clips, &resources] { PreloadClips(audio, clips, resources); });

  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::SdlRenderer> renderer;
  if (_options.offscreen) {
    renderer = engine::SdlRenderer::Offscreen(_options.width, _options.height);
  } else {
    window = std::make_unique<engine::SdlWindow>("Vestrel", _options.width, _options.height);
    renderer = engine::SdlRenderer::ForWindow(*window, /*vsync=*/true);
  }
  if (!renderer) return 1;

  spdlog::info("Assets from {}", assets.string());
  // Every screen is text and buttons with text: a game that cannot draw a letter cannot be played.
  if (!engine::RegisterDefaultFont(*renderer, resources, _systemFontFolder)) {
    spdlog::error("Cannot start: no usable font, neither Fonts/DejaVuSans.ttf under '{}' nor DejaVuSans.ttf in '{}'",
                  assets.string(), _systemFontFolder.string());
    return 1;
  }
  engine::TextureCache textures(*renderer, resources);

  if (preload.joinable()) preload.join();
  if (audioPreload.joinable()) audioPreload.join();

  engine::SystemClock clock;
  engine::Engine engine(clock, resources);
  engine.time().targetFrameRate = TARGET_FRAME_RATE;

  // The settings records apply their changes through these at once.
  AppRecordServices recordServices(engine);
  SaveMaster::SetRecordServices(&recordServices);
  // Switching the marks setting re-evaluates every live mark.
  recordServices.ActionAvailableMarksUpdated.Add([] { ActionAvailableHandler::UpdateAll(); });
  // The game clock keeps its trusted time in the saved device record (whichever save is current).
  DeviceTrustedTimeStore trustedTime([&engine] { return std::string(engine.scenes().activeSceneName()); });
  TimeSystem::SetTrustedTimeStore(&trustedTime);
  // Until online play brings the networked service, the desktop player's cloud copy is a folder
  // store in the data folder, and that local player counts as signed in to it.
  platform::FolderCloudKeyValueStore cloudStore(
      platform::FolderCloudKeyValueStore::PlayerFolder(SaveMaster::dataFolder(), LOCAL_CLOUD_PLAYER));
  engine.AddSystem(cloudStore);
  SaveMaster::SetCloudStore(&cloudStore);
  SaveMaster::SetSignedInCheck([] { return true; });
  // With a server, the signed-in player's cloud copy and accounts are the server's.
  std::unique_ptr<OnlineSession> online;
  if (!_options.server.empty())
    online = std::make_unique<OnlineSession>(engine, _options.server, [](const std::string& url) {
      return engine::SdlDeviceServices().OpenUrl(url);
    });

  engine::Input input;
  engine::SdlEventPump pump(window.get(), renderer.get());
  // Order matters within a phase: input before the UI's pointer events, the clear before the UI draws.
  engine::InputSystem inputSystem(input, pump);
  engine.AddSystem(inputSystem);
  WalkTyping walkTyping(input);
  engine.AddSystem(walkTyping);
  engine::RenderSystem renderSystem(*renderer);
  engine.AddSystem(renderSystem);
  engine::Tweens::For(engine);
  auto ui = std::make_unique<engine::UISystem>(engine, *renderer, &input, &textures);
  // A tall phone, a tablet or a landscape screen on any window: the safe area follows the device.
  if (!_options.device.empty()) ApplySimulatedDevice(*ui, _options.device);

  // What is scheduled lives in the data folder; due notifications go to the desktop's service.
  platform::DesktopNotificationService notifications(SaveMaster::dataFolder());
  // No store sheet on the desktop: a shown prompt is recorded in the data folder.
  platform::DesktopReviewFlow reviewFlow(SaveMaster::dataFolder());


  DemoServices services{&audio, &clips, &input};
  AppServices appServices{&audio, &clips, &input, _options.timeServer};
  appServices.notifications = &notifications;
  appServices.notificationDeliveryPoll = [&notifications] { notifications.DeliverDue(); };
  appServices.reviewFlow = &reviewFlow;
  if (online) {
    appServices.realtimeDb = &online->realtimeDb();
    appServices.arenaServer = &online->realtimeDb();
    appServices.duelLayer = &online->duelLayer();
    appServices.lobbyManager = online->lobbyManager();
    appServices.duelLobby = online->duelLobby();
  }
  engine::SdlDeviceServices device;
  appServices.device = &device;
  if (window) {
    appServices.isFullScreen = [&window] { return window->fullscreen(); };
    appServices.setFullScreen = [&window](bool on) { window->SetFullscreen(on); };
  }
  Utilities::SetPCVersionOverride(_options.phone ? std::optional<bool>(false) : std::nullopt);
  std::string firstScene;
  std::unique_ptr<WindowBattleRun> battleRun;
  std::unique_ptr<WindowMazeWalk> mazeWalk;
  std::unique_ptr<WindowDuelRun> duelRun;
  engine::EventToken arenaBattleLeaver;
  std::unique_ptr<TutorialShowcase> tutorialShowcase;
  if (_options.demo) {
    SaveMaster::LoadData();
    RegisterDemoScene(engine.scenes(), services);
    firstScene = DEMO_SCENE_NAME;
  } else if (_options.cards) {
    Bootstrapper::Execute(engine, appServices);
    RegisterCardFacesScene(engine.scenes());
    firstScene = CARD_FACES_SCENE_NAME;
  } else if (_options.motion) {
    Bootstrapper::Execute(engine, appServices);
    RegisterMotionScene(engine.scenes());
    firstScene = MOTION_SCENE_NAME;
  } else if (!_options.computerBattle.empty()) {
    Bootstrapper::Execute(engine, appServices);
    WindowBattleRun::Options runOptions;
    runOptions.setUp = *WindowBattleRun::ParseSetUp(_options.computerBattle);
    runOptions.turnCap = _options.turnCap;
    runOptions.csv = _options.frameTimes;
    battleRun = std::make_unique<WindowBattleRun>(std::move(runOptions));
    if (!battleRun->Prepare()) return 1;
    appServices.computerPlaysPlayer = true;
    RegisterShellScenes(engine.scenes(), appServices);
    firstScene = LevelManager::BATTLEFIELD;
  } else if (_options.mazeWalk > 0) {
    Bootstrapper::Execute(engine, appServices);
    mazeWalk = std::make_unique<WindowMazeWalk>(WindowMazeWalk::Options{_options.mazeWalk, _options.frameTimes});
    if (!mazeWalk->Prepare()) return 1;
    RegisterShellScenes(engine.scenes(), appServices);
    firstScene = LevelManager::MICTLAN;
  } else if (!_options.screen.empty()) {
    Bootstrapper::Execute(engine, appServices);
    if (_options.screen == "arena-battle") {
      // The arena's battle is the real battle scene, played by the computer on both sides.
      appServices.computerPlaysPlayer = true;
      RegisterShellScenes(engine.scenes(), appServices);
      arenaBattleLeaver = engine.scenes().sceneLoaded.Add([](engine::Scene& scene) { AddBattleLeaver(scene); });
    }
    RegisterHomeScreen(engine.scenes(), appServices, _options.screen);
    firstScene = HOME_SCREEN_SCENE;
  } else if (!_options.modes.empty()) {
    Bootstrapper::Execute(engine, appServices);
    RegisterModesShowcase(engine.scenes(), appServices, _options.modes);
    firstScene = MODES_SHOWCASE_SCENE;
  } else if (!_options.buildings.empty()) {
    Bootstrapper::Execute(engine, appServices);
    RegisterBuildingsShowcase(engine.scenes(), appServices, _options.buildings);
    firstScene = BUILDINGS_SHOWCASE_SCENE;
  } else if (_options.widgets) {
    // The real start-up, so the widgets read the player's save and the content.
    Bootstrapper::Execute(engine, appServices);
    RegisterWidgetGallery(engine.scenes(), appServices);
    firstScene = WIDGET_GALLERY_SCENE;
  } else {
    Bootstrapper::Execute(engine, appServices);
    if (!_options.duel.empty()) {
      WindowDuelRun::Options duelOptions = *WindowDuelRun::Parse(_options.duel);
      duelOptions.turnsBeforeWalk = _options.duelTurns;
      duelRun = std::make_unique<WindowDuelRun>(std::move(duelOptions));
      appServices.computerPlaysPlayer = true;
    }
    RegisterShellScenes(engine.scenes(), appServices);
    spdlog::info("Game clock asks {}", _options.timeServer);
    firstScene = LevelManager::LOGIN;
  }
  // The game as usual from the login scene; the tutorial plays on by itself once it runs.
  if (!_options.tutorialStep.empty()) tutorialShowcase = std::make_unique<TutorialShowcase>(_options.tutorialStep);
  // Once, at start, before the first scene: the player learns it before playing, not at quit.
  StartUpNotice notice;
  if (ReportUnwritableDataFolder()) {
    const auto text = [](std::string_view key, const char* fallback) {
      return LocalisationSystem::GetLocalisedValue(key).value_or(fallback);
    };
    notice.Show(text("id_save_folder_not_writable_title", "Progress cannot be saved"),
                text("id_save_folder_not_writable", "The game's data folder cannot be written."), clock.Now());
  }
  // Saves only once the save has loaded; the autosave lives for the whole run.
  engine.scenes().persistentScene().CreateGameObject("AutoSaver")->AddComponent<AutoSaver>(
      [] { return TimeSystem::isOnline(); });
  // Live in the first frame, so even a one-frame screenshot shows it.
  engine.scenes().LoadStartScene(firstScene);

  int frames = 0;
  bool saved = !_options.screenshot;
  bool firstFrameLogged = false;
  std::size_t walkStep = 0;
  int pacedRate = 0;
  engine.Run([&] {
    ++frames;
    // Over the scene this frame drew, before it is presented or saved.
    notice.Draw(*renderer, clock.Now());
    // Going behind (focus lost, paused on a phone) may be the last chance to write.
    if (input.focusLost()) AutoSaver::WritePendingNow();
    // A duel run may hold the walk until its mirrored turns are played.
    const bool walkHeld = duelRun && duelRun->HoldsWalk();
    if (!_options.walk.empty() && frames % AppOptions::WALK_STEP_FRAMES == 0 && walkStep < _options.walk.size() &&
        !walkHeld) {
      WalkStep(engine, *ui, walkTyping, _options.walk[walkStep++]);
    }
    bool last = _options.frames > 0 && frames >= _options.frames;
    if (last && _options.screenshot) {
      // Read before presenting: after it the back buffer's content is undefined.
      saved = renderer->SaveScreenshot(*_options.screenshot);
      if (saved) spdlog::info("Screenshot of frame {} saved to {}", frames, _options.screenshot->string());
    }
    // One pacer at a time: with a frame rate of its own the engine sleeps to it, and presents
    // that also waited for the display's refresh would beat against that sleep (frames held up to
    // a whole refresh, then catching up); without one, the display's refresh paces.
    if (const int rate = engine.time().targetFrameRate; window && rate != pacedRate) {
      pacedRate = rate;
      renderer->SetVSync(rate <= 0);
      spdlog::info("Frame pacing: {}", rate > 0 ? fmt::format("{} fps by the engine, vsync off", rate)
                                                 : std::string("by the display's refresh (vsync)"));
    }
    const double presentStart = clock.Now();
    renderer->EndFrame();
    if (battleRun && !battleRun->AfterFrame(engine, presentStart, clock.Now())) return false;
    if (mazeWalk && !mazeWalk->AfterFrame(engine, presentStart, clock.Now())) return false;
    if (tutorialShowcase) tutorialShowcase->AfterFrame(engine);
    if (duelRun && !duelRun->AfterFrame(engine, clock.Now())) return false;
    if (!firstFrameLogged && engine.scenes().activeSceneName() == firstScene) {
      firstFrameLogged = true;
      // The processor time beside it tells a slow start on a busy machine from one with more work.
      spdlog::info("Start-up: first frame of '{}' presented {:.1f} ms after process start (processor time: main "
                   "thread {:.1f} ms, all threads {:.1f} ms)",
                   firstScene, SecondsSinceProcessStart(_mainStart) * 1000.0, CpuSeconds(CLOCK_THREAD_CPUTIME_ID) * 1000.0,
                   CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) * 1000.0);
    }
    return !last;
  });
  if (const int signal = engine::SdlPlatform::terminationSignal(); signal != 0) {
    spdlog::warn("Stopped by {} after {} frames", SignalName(signal), frames);
  }
  if (!saved && _options.screenshot && frames < _options.frames) {
    // A screenshot run that ends before its frame (closed, signalled) has failed.
    spdlog::error("No screenshot: the run ended after {} of {} frames, before {} was taken", frames,
                  _options.frames, _options.screenshot->string());
  }
  if (mazeWalk) {
    std::cout << mazeWalk->Finish(renderer->driverName(), renderer->vsync(), engine.time().targetFrameRate) << std::endl;
  }
  if (duelRun) std::cout << duelRun->Finish() << std::endl;
  if (battleRun) {
    std::cout << battleRun->Finish(renderer->driverName(), renderer->vsync(), engine.time().targetFrameRate)
              << std::endl;
  }
  spdlog::info("Closing after {} frames", frames);
  // Window closed, quit or termination signal: whatever waits is written now. A quit that could
  // not save has lost the player's latest progress: not a clean end.
  const bool quitSaveFailed = !AutoSaver::SaveOnQuit() && SaveMaster::isInitialized() && !SaveMaster::savingDisabled();

  ui.reset();
  SaveMaster::SetRecordServices(nullptr);
  SaveMaster::SetCloudStore(nullptr);
  SaveMaster::SetSignedInCheck({});
  TimeSystem::SetTrustedTimeStore(nullptr);
  engine.RemoveSystem(cloudStore);
  TimeSystem::SetTrustedTimeStore(nullptr);
  engine.RemoveSystem(renderSystem);
  engine.RemoveSystem(walkTyping);
  engine.RemoveSystem(inputSystem);
  spdlog::default_logger()->flush();
  return saved && !quitSaveFailed ? 0 : 1;
}

bool DesktopApp::ReportUnwritableDataFolder() {
  std::string why;
  if (platform::DataFolder::CheckWritable(SaveMaster::dataFolder(), &why)) return false;
  spdlog::error("The data folder '{}' cannot be written ({}): nothing will be saved this run",
                SaveMaster::dataFolder().string(), why);
  return true;
}

}  // namespace vestrel
