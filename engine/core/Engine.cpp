/*
 * Runs frames and takes components through waking, enabling, starting and destruction. The
 * updater, start and destroy lists hold raw pointers to objects owned elsewhere, so destroying
 * first marks and queues; the last hooks and ForgetDestroyed must come before memory is freed. The
 * lifecycle flags on each component decide which hooks it still gets, and they change before the
 * matching hook is called, so a hook that throws or calls back into the engine is not repeated.
 * Walks over shared lists that call hooks go by index, because a hook may make the list grow.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <typeinfo>

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/log/TypeName.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Engine::Engine(IClock& clock, Resources& resources)
    : _clock(clock), _resources(resources), _routines(_time), _scenes(std::make_unique<SceneManager>(*this)) {
  Log::Init();
  _time.Start(_clock.Now());
  _updaters.reserve(256);
  _lateUpdaters.reserve(64);
  _pendingStart.reserve(256);
}

Engine::~Engine() {
  _scenes->UnloadAll();
  _routines.StopAll();
}

// ---- frame -------------------------------------------------------------------------------------

void Engine::Tick() {
  if (_phase != Phase::Idle) {
    spdlog::error("Engine::Tick called from inside a frame; ignored");
    return;
  }
  try {
    RunFrame();
  } catch (const std::exception& e) {
    // Hooks, routines and systems are guarded one by one; this is the last line, so that one
    // escaped fault costs the rest of a frame and not the engine.
    spdlog::error("Frame {} aborted in phase {}: {}", _time.frameCount(), static_cast<int>(_phase), e.what());
  } catch (...) {
    spdlog::error("Frame {} aborted in phase {} by an unknown exception", _time.frameCount(), static_cast<int>(_phase));
  }
  // An aborted frame skips the calls that end RunFrame, so its fixed steps and the frame itself
  // are closed here. Destroys already queued stay in their lists for a later flush. Going back to
  // Idle is what lets the next Tick in.
  _time.EndFixedSteps();
  if (_time.inFrame()) _time.EndFrame();
  _phase = Phase::Idle;
}

void Engine::RunFrame() {
  _phase = Phase::SceneActivation;
  const int fixedSteps = _time.BeginFrame(_clock.Now());
  _scenes->ActivatePending();

  _phase = Phase::Input;
  ForEachSystem("OnInput", [this](EngineSystem& s) { s.OnInput(*this); });

  _phase = Phase::Start;
  RunStarts();

  _phase = Phase::FixedUpdate;
  for (int i = 0; i < fixedSteps; ++i) {
    _time.BeginFixedStep();
    RunHook(_fixedUpdaters, &Component::FixedUpdate, "FixedUpdate");
  }
  _time.EndFixedSteps();

  _phase = Phase::Update;
  RunHook(_updaters, &Component::Update, "Update");

  _phase = Phase::Routines;
  _routines.StepFrame();

  _phase = Phase::Tweens;
  ForEachSystem("OnTweens", [this](EngineSystem& s) { s.OnTweens(*this); });

  _phase = Phase::LateUpdate;
  RunHook(_lateUpdaters, &Component::LateUpdate, "LateUpdate");

  _phase = Phase::Layout;
  ForEachSystem("OnLayout", [this](EngineSystem& s) { s.OnLayout(*this); });

  _phase = Phase::Render;
  ForEachSystem("OnRender", [this](EngineSystem& s) { s.OnRender(*this); });

  _phase = Phase::EndOfFrame;
  _routines.StepEndOfFrame();

  _phase = Phase::Destroy;
  // Delayed destroys go first, so what is due joins the flush of this same frame. A scene built
  // after the flush meets ActivatePending in the next frame at the earliest.
  RunDelayedDestroys();
  FlushDestroys();
  _scenes->BuildPending();

  _time.EndFrame();
}

void Engine::Run(const std::function<bool()>& afterFrame) {
  double nextFrame = _clock.Now();
  while (!_quitRequested) {
    Tick();
    if (afterFrame && !afterFrame()) break;
    const int rate = _time.targetFrameRate;
    const double now = _clock.Now();
    if (rate <= 0 || _quitRequested) {
      nextFrame = now;  // -1 or 0: pacing is left to vsync
      continue;
    }
    const double frameTime = 1.0 / rate;
    // The deadline moves on by one frame time instead of being set from now, so small overruns are
    // won back. At a rate of 50 the frame time is 0.02: with the deadline at 1.02 and now at 1.015
    // the loop sleeps 0.005; with now at 1.03 it does not sleep and the next deadline is 1.04.
    // More than 0.08 behind, the schedule restarts from now.
    nextFrame += frameTime;
    if (nextFrame > now) {
      std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame - now));
    } else if (now - nextFrame > frameTime * 4) {
      nextFrame = now;  // fell far behind (a stall): do not rush to catch up
    }
  }
}

void Engine::AddSystem(EngineSystem& system) {
  if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
  auto it = std::find(_systems.begin(), _systems.end(), &system);
  if (it == _systems.end()) return;
  // Mid-frame the list is being walked; leave a hole and compact later.
  if (_phase == Phase::Idle) {
    _systems.erase(it);
  } else {
    *it = nullptr;
  }
}

template <class Call>
void Engine::ForEachSystem(const char* hook, Call call) {
  bool holes = false;
  // The size is read anew on each pass, so a system added from a hook is still reached by this
  // walk.
  for (std::size_t i = 0; i < _systems.size(); ++i) {
    EngineSystem* system = _systems[i];
    if (system == nullptr) {
      holes = true;
      continue;
    }
    try {
      call(*system);
    } catch (const std::exception& e) {
      spdlog::error("{} of system {} threw: {}", hook, TypeNameOf(*system), e.what());
    } catch (...) {
      spdlog::error("{} of system {} threw an unknown exception", hook, TypeNameOf(*system));
    }
    // A system removed by this call, or by one after it.
    holes = holes || _systems[i] == nullptr;
  }
  // Holes left behind the walk are closed by the next one.
  if (holes) std::erase(_systems, nullptr);
}

std::optional<double> Engine::NextWakeTime() const {
  std::optional<double> earliest = _routines.NextWakeTime();
  // Scaled due times become clock times: with time() at 10, a due time of 12 and a scale of 0.5,
  // the wake is 2 / 0.5 = 4 seconds after the frame's start. An overdue entry gives the frame's
  // start itself. At scale 0 scaled time stands still, so delayed destroys have no wake time to
  // offer.
  if (_time.timeScale() > 0.0f) {
    for (const auto& d : _delayedDestroys) {
      if (!d.target) continue;
      const double wake = _time.clockAtFrameStart() + std::max(0.0, d.dueTime - _time.time()) / _time.timeScale();
      if (!earliest || wake < *earliest) earliest = wake;
    }
  }
  for (const EngineSystem* system : _systems) {
    if (system == nullptr) continue;
    const auto wake = system->NextWakeTime(*this);
    if (wake && (!earliest || *wake < *earliest)) earliest = wake;
  }
  return earliest;
}

// A call through a pointer to the base member is still virtual, so &Component::Update reaches the
// type's own override. Callers are not told of an exception and carry on as if the hook had
// returned.
void Engine::CallHook(Component& component, void (Component::*hook)(), const char* name) {
  // One faulty component must not take the frame down with it.
  try {
    (component.*hook)();
  } catch (const std::exception& e) {
    spdlog::error("{} of {} on \"{}\" threw: {}", name, TypeNameOf(component), component.gameObject().name(),
                  e.what());
  } catch (...) {
    spdlog::error("{} of {} on \"{}\" threw an unknown exception", name, TypeNameOf(component),
                  component.gameObject().name());
  }
}

void Engine::RunHook(const std::vector<Component*>& components, void (Component::*hook)(), const char* name) {
  // Components registered during the loop have not started yet, so they are skipped anyway.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    // Disabling does not take a component out of the list, and a destroyed one stays until
    // ForgetDestroyed, so the flags are checked at each call. A hook that disables a later
    // component thereby keeps it from running in this pass.
    if (c->_started && c->_onEnableCalled && !c->IsDestroyed()) CallHook(*c, hook, name);
  }
}

void Engine::RunStarts() {
  // Components queued by a Start start in this same pass.
  for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    // Cleared before the checks: a component disabled while queued is dropped here, and its next
    // OnEnable must be able to queue it again.
    c->_startQueued = false;
    if (c->_started || c->IsDestroyed() || !c->_onEnableCalled) continue;
    c->_started = true;
    CallHook(*c, &Component::Start, "Start");
  }
  _pendingStart.clear();
}

// ---- lifecycle -----------------------------------------------------------------------------------

bool Engine::CallAwake(Component& c) {
  if (c._awoken || c.IsDestroyed()) return false;
  c._awoken = true;
  if (c._frameHooks & Component::FIXED_UPDATE_HOOK) _fixedUpdaters.push_back(&c);
  if (c._frameHooks & Component::UPDATE_HOOK) _updaters.push_back(&c);
  if (c._frameHooks & Component::LATE_UPDATE_HOOK) _lateUpdaters.push_back(&c);
  CallHook(c, &Component::Awake, "Awake");
  return true;
}

void Engine::WakeComponent(Component& c) {
  if (!CallAwake(c)) return;
  GameObject& object = c.gameObject();
  // Awake may have disabled or destroyed the component or deactivated its object. It may also have
  // switched the component off and on again, in which case SetEnabled has already called OnEnable.
  if (c._enabled && !c._onEnableCalled && !c.IsDestroyed() && object.activeInHierarchy() && object.scene().isLoaded()) {
    EnableComponent(c);
  }
}

void Engine::EnableComponent(Component& c) {
  c._onEnableCalled = true;
  CallHook(c, &Component::OnEnable, "OnEnable");
  // Queued even if OnEnable has just disabled the component again; RunStarts then passes it over.
  if (!c._started) QueueStart(c);
}

void Engine::DisableComponent(Component& c) {
  // Keeps the hooks paired: without an OnEnable still open there is no OnDisable.
  if (!c._onEnableCalled) return;
  c._onEnableCalled = false;
  CallHook(c, &Component::OnDisable, "OnDisable");
}

void Engine::QueueStart(Component& c) {
  if (c._startQueued) return;
  c._startQueued = true;
  _pendingStart.push_back(&c);
}

void Engine::Reconcile(GameObject& object) {
  const bool runs = !object.IsDestroyed() && object.activeInHierarchy() && object.scene().isLoaded();
  auto& components = object._components;
  // Hooks may add components to this object: walk by index.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (c.IsDestroyed()) continue;
    if (runs) {
      if (!c._awoken) {
        WakeComponent(c);
      } else if (c._enabled && !c._onEnableCalled) {
        EnableComponent(c);
      }
    } else {
      // Routines go on while a component is merely disabled, so they are stopped here separately,
      // even where DisableComponent finds nothing to do.
      _routines.StopAllOf(&c);
      DisableComponent(c);
    }
  }
}

void Engine::ReconcileTree(GameObject& object) {
  Reconcile(object);
  for (std::size_t i = 0; i < object._children.size(); ++i) ReconcileTree(*object._children[i]);
}

void Engine::StopRoutinesOf(GameObject& object) {
  for (auto& c : object._components) _routines.StopAllOf(c.get());
  for (auto& child : object._children) StopRoutinesOf(*child);
}

void Engine::QueueDestroy(GameObject& object) {
  // Routines stop at once, while OnDisable and OnDestroy wait for the flush. Only the top object
  // is queued, since its descendants are freed with it.
  StopRoutinesOf(object);
  _destroyObjects.push_back(&object);
}

void Engine::QueueDestroy(Component& component) {
  _routines.StopAllOf(&component);
  _destroyComponents.push_back(&component);
}

void Engine::QueueDelayedDestroy(Object& target, double delaySeconds) {
  _delayedDestroys.push_back({Ref<Object>(&target), _time.time() + delaySeconds});
}

void Engine::RunDelayedDestroys() {
  if (_delayedDestroys.empty()) return;
  const double now = _time.time();
  std::vector<Object*> due;
  std::erase_if(_delayedDestroys, [&](const DelayedDestroy& d) {
    Object* target = d.target.get();
    if (target == nullptr) return true;  // destroyed some other way meanwhile
    if (now + Time::TIME_EPSILON < d.dueTime) return false;
    due.push_back(target);
    return true;
  });
  for (Object* target : due) {
    // Destroying an object marks its whole subtree, so an earlier entry may have taken this target
    // along. It has only been marked, not freed, so the pointer still holds.
    if (target->IsDestroyed()) continue;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      GameObject::Destroy(object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
      GameObject::Destroy(component);
    }
  }
}

void Engine::CallDisableHooks(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) DisableComponent(*object._components[i]);
  for (std::size_t i = 0; i < object._children.size(); ++i) CallDisableHooks(*object._children[i]);
}

void Engine::CallDestroyHook(Component& c) {
  if (c._onDestroyCalled) return;
  c._onDestroyCalled = true;
  _routines.StopAllOf(&c);
  if (c._awoken) CallHook(c, &Component::OnDestroy, "OnDestroy");
}

void Engine::CallDestroyHooks(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) CallDestroyHook(*object._components[i]);
  for (std::size_t i = 0; i < object._children.size(); ++i) CallDestroyHooks(*object._children[i]);
}

void Engine::ForgetDestroyed() {
  // The test is _onDestroyCalled and not IsDestroyed(): a component that a hook destroys during
  // the flush is marked, but its own last hooks are still to come in the next round.
  const auto gone = [](const Component* c) { return c->_onDestroyCalled; };
  std::erase_if(_fixedUpdaters, gone);
  std::erase_if(_updaters, gone);
  std::erase_if(_lateUpdaters, gone);
  std::erase_if(_pendingStart, gone);
}

void Engine::FlushDestroys() {
  // Hooks may destroy more; keep going until nothing is left.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    // The queues are swapped into locals, so a Destroy from a hook lands in the emptied queues and
    // waits for the next round instead of changing the lists being walked.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    objects.swap(_destroyObjects);
    components.swap(_destroyComponents);
    // A destroyed object with a destroyed parent goes with that parent.
    std::erase_if(objects, [](GameObject* o) { return o->_parent != nullptr && o->_parent->IsDestroyed(); });
    std::erase_if(components, [](Component* c) { return c->gameObject().IsDestroyed(); });

    // The whole batch gets OnDisable before any of it gets OnDestroy, and both run while the batch
    // is still allocated. Freeing has to follow ForgetDestroyed, or the frame lists would keep
    // dangling pointers.
    for (Component* c : components) DisableComponent(*c);
    for (GameObject* o : objects) CallDisableHooks(*o);
    for (Component* c : components) CallDestroyHook(*c);
    for (GameObject* o : objects) CallDestroyHooks(*o);
    ForgetDestroyed();

    for (Component* c : components) {
      auto& list = c->gameObject()._components;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* o : objects) {
      std::unique_ptr<GameObject> dying = o->DetachFromSiblings();
    }
  }
}

void Engine::WakeScene(Scene& scene) {
  scene._live = true;
  std::vector<GameObject*> running;
  std::vector<GameObject*> stack;
  // Pushing in reverse makes the stack pop parents first and siblings in order: roots A (with
  // children A1 and A2) and B come out as A, A1, A2, B. An inactive object is skipped with its
  // subtree.
  for (auto it = scene._roots.rbegin(); it != scene._roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    running.push_back(o);
    for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
  }
  // Every Awake of the scene before any OnEnable, so services exist before listeners register.
  for (GameObject* o : running) {
    // An earlier Awake may have deactivated or destroyed this one.
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->_components.size(); ++i) CallAwake(*o->_components[i]);
  }
  for (GameObject* o : running) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      // Checked per component, because an earlier hook may already have enabled, disabled or
      // destroyed this one.
      if (c._awoken && c._enabled && !c._onEnableCalled && !c.IsDestroyed()) EnableComponent(c);
    }
  }
  RunStarts();
}

void Engine::TearDownScene(Scene& scene) {
  // Objects created by the hooks below land in a scene that no longer runs and go with it.
  scene._live = false;
  for (auto& root : scene._roots) {
    // Everything is marked before the first hook runs, so a hook that looks at another object of
    // the scene sees it as destroyed, and calling Destroy on it does nothing.
    root->MarkDestroyedRecursive();
    StopRoutinesOf(*root);
  }
  for (std::size_t i = 0; i < scene._roots.size(); ++i) CallDisableHooks(*scene._roots[i]);
  for (std::size_t i = 0; i < scene._roots.size(); ++i) CallDestroyHooks(*scene._roots[i]);
  ForgetDestroyed();
  // Pending destroys of these objects are moot now.
  std::erase_if(_destroyObjects, [&](GameObject* o) { return &o->scene() == &scene; });
  std::erase_if(_destroyComponents, [&](Component* c) { return &c->gameObject().scene() == &scene; });
}

}  // namespace engine
