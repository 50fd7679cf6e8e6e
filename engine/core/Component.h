#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class CloneMap;
class Engine;
class GameObject;
class RectTransform;
class Time;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks in this order:
//   Awake      once, when the object is first active in a loaded scene (even if the component is
//              disabled);
//   OnEnable   each time the component becomes enabled while its object is active in hierarchy;
//   Start      once, before the component's first Update: a component added during a frame starts
//              in the next frame's Start step (one added by another Start starts in the same step);
//   FixedUpdate / Update / LateUpdate  every frame while enabled and active;
//   OnDisable  each time it stops being enabled-and-active (also before destruction);
//   OnDestroy  once, when it is freed at the end of the frame it was destroyed in.
class Component : public Object {
public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  // Null unless the object has a rect transform.
  RectTransform* rectTransform() const;
  Engine& engine() const;
  Time& time() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in hierarchy, awake and not destroyed.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component; its first step runs at once. Refused (logged, empty
  // handle) when the object is inactive or destroyed. Routines keep running while the component is
  // disabled, and stop when its object becomes inactive or is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // ---- copying, for object templates (ObjectTemplate, GameObject::Instantiate) ----
  // A fresh component with this one's settings, for the copy of its object; null when the type
  // cannot be copied (it is then left out of the copy, logged). A copyable type answers
  // `return std::make_unique<T>(*this);`: the copy constructor copies settings and state, never
  // the object it sits on, its hooks or its routines.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on every copy once the whole tree is copied, before any copy wakes: point references
  // to objects inside the original tree at their copies (map.Remap(_target)). References to
  // objects outside the tree stay as they are.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

protected:
  // Settings only: the copy is unattached and has not woken (see Clone).
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineRunner;

  // The per-frame hooks a component's type overrides: the engine's frame passes walk only the
  // components that have something to run in them.
  enum FrameHook : std::uint8_t {
    FIXED_UPDATE_HOOK = 1,
    UPDATE_HOOK = 2,
    LATE_UPDATE_HOOK = 4,
    ALL_FRAME_HOOKS = FIXED_UPDATE_HOOK | UPDATE_HOOK | LATE_UPDATE_HOOK,
  };
  // A hook named through T that is still the empty one declared here is not overridden. When the
  // name cannot be formed from here (an override T keeps private, an overload) the hook counts as
  // overridden: a needless call costs a little, a missed one would break the component.
  template <class T>
  static constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= FIXED_UPDATE_HOOK;
    } else {
      hooks |= FIXED_UPDATE_HOOK;
    }
    if constexpr (requires { &T::Update; }) {
      if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= UPDATE_HOOK;
    } else {
      hooks |= UPDATE_HOOK;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= LATE_UPDATE_HOOK;
    } else {
      hooks |= LATE_UPDATE_HOOK;
    }
    return hooks;
  }

  GameObject* _gameObject = nullptr;
  int _routineCount = 0;
  // Made by AddComponent for its type and copied by Clone; any other way in gets every hook.
  std::uint8_t _frameHooks = ALL_FRAME_HOOKS;
  bool _enabled = true;
  bool _awoken = false;
  bool _onEnableCalled = false;  // between OnEnable and OnDisable
  bool _started = false;
  bool _startQueued = false;
  bool _onDestroyCalled = false;
};

}  // namespace engine

// GetComponent<T> is defined there; including it here lets users include either header.
#include "engine/core/GameObject.h"
