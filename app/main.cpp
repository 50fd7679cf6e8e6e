// The desktop game: SDL window, real clock, and the engine demo scene.
#include <cstdio>
#include <string>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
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
#include "game/saving/AutoSaver.h"
#include "game/saving/data/SaveMaster.h"

namespace {

constexpr int TARGET_FRAME_RATE = 60;

// Logs go to the console and to <user data>/logs/vestrel.log (rewritten each run).
void StartLogging() {
  engine::Log::Init(spdlog::level::info);
  std::filesystem::path folder = engine::SdlPlatform::UserDataFolder();
  if (folder.empty()) return;
  std::filesystem::path file = folder / "logs" / "vestrel.log";
  try {
    engine::Log::AddSink(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), /*truncate=*/true));
    // Warnings and errors reach the file at once, so a crash does not take them with it.
    spdlog::flush_on(spdlog::level::warn);
    spdlog::info("Logging to {}", file.string());
  } catch (const spdlog::spdlog_ex& e) {
    spdlog::warn("No log file at {} ({})", file.string(), e.what());
  }
}

int Run(const vestrel::AppOptions& options) {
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

  // The save is read before any scene wakes; the autosave lives for the whole run.
  if (!options.dataDir.empty()) vestrel::SaveMaster::SetDataFolder(options.dataDir);
  vestrel::SaveMaster::LoadData();
  spdlog::info("Saves in {}", vestrel::SaveMaster::dataFolder().string());
  engine.scenes().persistentScene().CreateGameObject("AutoSaver")->AddComponent<vestrel::AutoSaver>();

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
  vestrel::RegisterDemoScene(engine.scenes(), services);
  engine.scenes().LoadSceneAsync(vestrel::DEMO_SCENE_NAME);

  int frames = 0;
  // A screenshot run that ends before its frame (closed, signalled) has failed.
  bool saved = !options.screenshot;
  engine.Run([&] {
    ++frames;
    // Going behind (focus lost, paused on a phone) may be the last chance to write.
    if (input.focusLost()) vestrel::AutoSaver::WritePendingNow();
    bool last = options.frames > 0 && frames >= options.frames;
    if (last && options.screenshot) {
      // Read before presenting: after it the back buffer's content is undefined.
      saved = renderer->SaveScreenshot(*options.screenshot);
      if (saved) spdlog::info("Screenshot of frame {} saved to {}", frames, options.screenshot->string());
    }
    renderer->EndFrame();
    return !last;
  });
  spdlog::info("Closing after {} frames", frames);
  // Window closed, quit or termination signal: whatever waits is written now.
  vestrel::AutoSaver::SaveOnQuit();

  ui.reset();
  engine.RemoveSystem(renderSystem);
  engine.RemoveSystem(inputSystem);
  spdlog::default_logger()->flush();
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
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
  return Run(*options);
}
