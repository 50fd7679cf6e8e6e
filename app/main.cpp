// The desktop game: SDL window, real clock, start-up and the game's scenes (or the engine demo).
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/time/SystemClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "game/app/AppServices.h"
#include "game/app/Bootstrapper.h"
#include "game/app/LevelManager.h"
#include "game/scenes/ShellScenes.h"
#include "game/cards/Utilities.h"

namespace {

constexpr int TARGET_FRAME_RATE = 60;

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

// Presses the button of a walk step in the active scene, as a tap would.
void WalkStep(engine::Engine& engine, engine::UISystem& ui, const std::string& step) {
  std::string name = step == "popup" ? vestrel::OPEN_POPUP_BUTTON : vestrel::GoButtonName(step);
  if (step == "win") name = vestrel::WIN_BATTLE_BUTTON;
  engine::GameObject* target = engine.scenes().activeScene().Find(name);
  if (target == nullptr || !ui.SendClick(target)) {
    spdlog::warn("Walk: no '{}' to press in '{}'", name, engine.scenes().activeSceneName());
    return;
  }
  spdlog::info("Walk: pressed '{}' in '{}'", name, engine.scenes().activeSceneName());
}

// Logs go to the console and to <user data>/logs/vestrel.log (rewritten each run).
void StartLogging() {
  engine::Log::Init(spdlog::level::info);
  std::filesystem::path folder = engine::SdlPlatform::UserDataFolder();
  if (folder.empty()) return;
  const std::filesystem::path file = folder / "logs" / "vestrel.log";
  if (engine::Log::AddFileSink(file, spdlog::level::info, /*truncate=*/true) == nullptr) return;
  // Warnings and errors reach the file at once, so a crash does not take them with it.
  spdlog::flush_on(spdlog::level::warn);
  spdlog::info("Logging to {}", file.string());
}

int Run(const vestrel::AppOptions& options, std::chrono::steady_clock::time_point mainStart) {
  StartLogging();
  engine::SdlPlatform::InstallSignalHandlers();
  engine::SdlPlatform platform(/*headless=*/options.offscreen);
  if (!platform.ok()) return 1;

  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::SdlRenderer> renderer;
  if (options.offscreen) {
    renderer = engine::SdlRenderer::Offscreen(options.width, options.height);
  } else {
    window = std::make_unique<engine::SdlWindow>("Vestrel", options.width, options.height);
    renderer = engine::SdlRenderer::ForWindow(*window, /*vsync=*/true);
  }
  if (!renderer) return 1;

  std::filesystem::path assets = options.assets.empty() ? std::filesystem::path(VESTREL_ASSETS_DIR) : options.assets;
  engine::Resources resources(assets);
  spdlog::info("Assets from {}", assets.string());
  engine::RegisterDefaultFont(*renderer, resources);
  engine::TextureCache textures(*renderer, resources);
  engine::SdlAudio audio;
  engine::AudioClipCache clips(audio, resources);

  engine::SystemClock clock;
  engine::Engine engine(clock, resources);
  engine.time().targetFrameRate = TARGET_FRAME_RATE;

  engine::Input input;
  engine::SdlEventPump pump(window.get(), renderer.get());
  // Order matters within a phase: input before the UI's pointer events, the clear before the UI draws.
  engine::InputSystem inputSystem(input, pump);
  engine.AddSystem(inputSystem);
  engine::RenderSystem renderSystem(*renderer);
  engine.AddSystem(renderSystem);
  engine::Tweens::For(engine);
  auto ui = std::make_unique<engine::UISystem>(engine, *renderer, &input, &textures);

  vestrel::DemoServices services{&audio, &clips, &input};
  vestrel::ShellSettings settings;
  vestrel::AppServices appServices{&audio, &clips, &input, &settings};
  vestrel::Utilities::SetPCVersionOverride(options.phone ? std::optional<bool>(false) : std::nullopt);
  std::string firstScene;
  if (options.demo) {
    vestrel::RegisterDemoScene(engine.scenes(), services);
    firstScene = vestrel::DEMO_SCENE_NAME;
  } else {
    vestrel::Bootstrapper::Execute(engine, appServices);
    vestrel::RegisterShellScenes(engine.scenes(), appServices);
    firstScene = vestrel::LevelManager::LOGIN;
  }
  engine.scenes().LoadSceneAsync(firstScene);

  int frames = 0;
  // A screenshot run that ends before its frame (closed, signalled) has failed.
  bool saved = !options.screenshot;
  bool firstFrameLogged = false;
  std::size_t walkStep = 0;
  engine.Run([&] {
    ++frames;
    if (!options.walk.empty() && frames % vestrel::AppOptions::WALK_STEP_FRAMES == 0 && walkStep < options.walk.size()) {
      WalkStep(engine, *ui, options.walk[walkStep++]);
    }
    bool last = options.frames > 0 && frames >= options.frames;
    if (last && options.screenshot) {
      // Read before presenting: after it the back buffer's content is undefined.
      saved = renderer->SaveScreenshot(*options.screenshot);
      if (saved) spdlog::info("Screenshot of frame {} saved to {}", frames, options.screenshot->string());
    }
    renderer->EndFrame();
    if (!firstFrameLogged && engine.scenes().activeSceneName() == firstScene) {
      firstFrameLogged = true;
      spdlog::info("Start-up: first frame of '{}' presented {:.1f} ms after process start", firstScene,
                   SecondsSinceProcessStart(mainStart) * 1000.0);
    }
    return !last;
  });
  spdlog::info("Closing after {} frames", frames);

  ui.reset();
  engine.RemoveSystem(renderSystem);
  engine.RemoveSystem(inputSystem);
  spdlog::default_logger()->flush();
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto mainStart = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = vestrel::AppOptions::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "vestrel: %s\n%s", error.c_str(), vestrel::AppOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(vestrel::AppOptions::Usage(), stdout);
    return 0;
  }
  return Run(*options, mainStart);
}
