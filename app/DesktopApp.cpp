#include "app/DesktopApp.h"

#include <csignal>
#include <memory>
#include <system_error>

#include <spdlog/spdlog.h>

#include "app/DemoScene.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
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

namespace vestrel {

namespace {

constexpr int TARGET_FRAME_RATE = 60;

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "a signal";
  }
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

  engine::SdlPlatform::InstallSignalHandlers();
  engine::SdlPlatform platform(/*headless=*/_options.offscreen);
  if (!platform.ok()) return 1;

  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::SdlRenderer> renderer;
  if (_options.offscreen) {
    renderer = engine::SdlRenderer::Offscreen(_options.width, _options.height);
  } else {
    window = std::make_unique<engine::SdlWindow>("Vestrel", _options.width, _options.height);
    renderer = engine::SdlRenderer::ForWindow(*window, /*vsync=*/true);
  }
  if (!renderer) return 1;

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

  DemoServices services{&audio, &clips, &input};
  RegisterDemoScene(engine.scenes(), services);
  // Live in the first frame, so even a one-frame screenshot shows it.
  engine.scenes().LoadStartScene(DEMO_SCENE_NAME);

  int frames = 0;
  bool saved = !_options.screenshot;
  engine.Run([&] {
    ++frames;
    bool last = _options.frames > 0 && frames >= _options.frames;
    if (last && _options.screenshot) {
      // Read before presenting: after it the back buffer's content is undefined.
      saved = renderer->SaveScreenshot(*_options.screenshot);
      if (saved) spdlog::info("Screenshot of frame {} saved to {}", frames, _options.screenshot->string());
    }
    renderer->EndFrame();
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
  spdlog::info("Closing after {} frames", frames);

  ui.reset();
  engine.RemoveSystem(renderSystem);
  engine.RemoveSystem(inputSystem);
  spdlog::default_logger()->flush();
  return saved ? 0 : 1;
}

}  // namespace vestrel
