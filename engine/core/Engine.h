#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/time/IClock.h"
#include "engine/time/Time.h"

namespace engine {

class Component;
class GameObject;
class Resources;
class Scene;
class SceneManager;
class Tweens;

// The frame loop. One Tick is one frame, always in this order:
//    1. activate a pending scene (its objects get Awake, OnEnable, Start)
//    2. input and pointer events (systems' OnInput)
//    3. pending Start hooks (components added or enabled since)
//    4. fixed steps (FixedUpdate, as many as the scaled time accumulated)
//    5. Update
//    6. routines (those waiting for the next frame, for elapsed scaled or real seconds, or on a
//       predicate)
//    7. tweens (systems' OnTweens)
//    8. LateUpdate
//    9. layout (systems' OnLayout)
//   10. render (systems' OnRender)
//   11. end-of-frame waiters
//   12. deferred destroys (OnDisable, OnDestroy, free; with delayed destroys that came due), then
//       building a requested scene
//   13. frameCount + 1
class Engine {
public:
  enum class Phase : std::uint8_t {
    Idle, SceneActivation, Input, Start, FixedUpdate, Update, Routines, Tweens, LateUpdate, Layout, Render,
    EndOfFrame, Destroy
  };

  Engine(IClock& clock, Resources& resources);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return _time; }
  const Time& time() const { return _time; }
  IClock& clock() const { return _clock; }
  SceneManager& scenes() { return *_scenes; }
  const SceneManager& scenes() const { return *_scenes; }
  Resources& resources() const { return _resources; }
  RoutineRunner& routines() { return _routines; }
  const RoutineRunner& routines() const { return _routines; }

  // One frame, in the order above.
  void Tick();
  // Ticks until a quit is requested or afterFrame (run after each frame) returns false, sleeping
  // to honour time().targetFrameRate against the engine's clock.
  void Run(const std::function<bool()>& afterFrame = {});
  void RequestQuit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }

  // Systems are called in the order they were added; adding one twice is ignored. The engine does
  // not own them: remove a system before destroying it.
  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);

  // Earliest clock time at which a timed wait, delayed destroy, tween or timer ends (routines,
  // the engine's own timers and systems), or none.
  std::optional<double> NextWakeTime() const;

  Phase phase() const { return _phase; }

  // The engine's tween runner once Tweens::For has found or made it; the runner clears it when it
  // goes. Saves a search of the persistent scene for each tween made.
  Tweens* tweenRunner() const { return _tweenRunner; }
  void SetTweenRunner(Tweens* runner) { _tweenRunner = runner; }

private:
  friend class Component;
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;

  // Lifecycle book-keeping used by objects and scenes.
  // Awake alone, once per component; false when it had woken already or is destroyed.
  bool CallAwake(Component& component);
  // Awake, then OnEnable if the component runs.
  void WakeComponent(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void QueueStart(Component& component);
  // Brings one object's components in line with whether it runs (live scene, active in hierarchy).
  void Reconcile(GameObject& object);
  void ReconcileTree(GameObject& object);
  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void QueueDelayedDestroy(Object& target, double delaySeconds);
  void RunDelayedDestroys();
  // Scene activation: Awake for every object, then OnEnable, then Start.
  void WakeScene(Scene& scene);
  // Scene unload: OnDisable for every object, then OnDestroy; the caller frees the objects.
  void TearDownScene(Scene& scene);
  void StopRoutinesOf(GameObject& object);
  void CallDisableHooks(GameObject& object);
  void CallDestroyHooks(GameObject& object);
  void CallDestroyHook(Component& component);
  void ForgetDestroyed();
  void CallHook(Component& component, void (Component::*hook)(), const char* name);

  void RunStarts();
  void RunHook(const std::vector<Component*>& components, void (Component::*hook)(), const char* name);
  void RunFrame();
  template <class Call>
  void ForEachSystem(const char* hook, Call call);
  void FlushDestroys();

  IClock& _clock;
  Resources& _resources;
  Time _time;
  RoutineRunner _routines;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<EngineSystem*> _systems;
  // Awake components of running scenes whose type has the hook, in the order they woke.
  std::vector<Component*> _fixedUpdaters;
  std::vector<Component*> _updaters;
  std::vector<Component*> _lateUpdaters;
  std::vector<Component*> _pendingStart;
  std::vector<GameObject*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  struct DelayedDestroy {
    Ref<Object> target;
    double dueTime;  // scaled
  };
  std::vector<DelayedDestroy> _delayedDestroys;
  Phase _phase = Phase::Idle;
  Tweens* _tweenRunner = nullptr;
  bool _quitRequested = false;
};

}  // namespace engine
