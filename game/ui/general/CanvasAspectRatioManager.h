#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class CanvasAspectRatioFitter;
class HorizontalDragController;

// Measures the screen's safe area, fits every canvas of the scene to its height / width ratio
// and rescales what the canvases do not lay out (effects, the maze, the target window, the
// scroll limits, the home map). Phones fit once when the scene starts; the desktop again
// whenever the safe area's size changes.
class CanvasAspectRatioManager : public engine::Component {
public:
  static constexpr float IDEAL_AR = 1.777778f;
  static constexpr float IDEAL_AR_INV = 0.5625f;
  static constexpr float MIN_AR = 1.5f;
  static constexpr float MAX_AR = 2.1f;
  // The target window's scale above MAX_AR: MAX_AR x IDEAL_AR_INV.
  static constexpr float TARGET_SELECTOR_BOXED_SCALE = 1.18125f;

  // The parts that live in higher layers (the battle's effects and target window, the maze, the
  // temple) are reached through these; an empty one is skipped.
  struct SceneParts {
    std::function<void(float)> vfxAnimatorSetVFXScale;          // and the particles' re-placing
    std::function<void(float)> mictlanManagerSetResolutionScale;
    std::function<void(float)> targetSelectorSetScale;
    std::function<bool()> templeTabActive;
    std::function<void()> templeTabUpdateMoverPosition;
    // Run when the manager is created, before the first fit (the previous scene's effect list).
    std::function<void()> clearParticlesToReposition;
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasAspectRatioManager>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void SetAspectRatioFitters(std::vector<CanvasAspectRatioFitter*> fitters);
  void SetSceneParts(SceneParts parts) { _sceneParts = std::move(parts); }
  void SetHomeMap(HorizontalDragController* homeMapDragController, engine::GameObject* campaignTempleGradients);

  void FitAspectRatios();

  static bool lowerThanMinAR() { return _lowerThanMinAR; }
  static bool higherThanMaxAR() { return _higherThanMaxAR; }
  static void ResetStatics() {
    _lowerThanMinAR = false;
    _higherThanMaxAR = false;
  }

  engine::Vector2 currentResolution() const { return _currentResolution; }
  // The scales of the last fit.
  float vfxScale() const { return _vfxScale; }
  float targetSelectorScale() const { return _targetSelectorScale; }

protected:
  void Awake() override;
  void Update() override;

private:
  std::vector<engine::Ref<CanvasAspectRatioFitter>> _aspectRatioFitters;
  engine::Ref<HorizontalDragController> _homeMapDragController;
  engine::Ref<engine::GameObject> _campaignTempleGradients;
  SceneParts _sceneParts;
  engine::Vector2 _currentResolution{};
  float _vfxScale = 1.0f;
  float _targetSelectorScale = 1.0f;

  inline static bool _lowerThanMinAR = false;
  inline static bool _higherThanMaxAR = false;
};

}  // namespace vestrel
