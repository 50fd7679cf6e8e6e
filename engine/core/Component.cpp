/*
 * Connects a component to its object and the engine, and turns enabling and routine calls into
 * engine work. The accessors go through _gameObject, which stays null until
 * GameObject::AttachComponent sets it, so a constructor or an unattached copy must not use them.
 * Routines run in the engine's runner, with this component as their owner.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/TypeName.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::Component() = default;

// _gameObject, _routineCount and the lifecycle flags keep their defaults, so the copy wakes and
// starts on its own.
Component::Component(const Component& other)
    : Object(other), _frameHooks(other._frameHooks), _enabled(other._enabled) {}

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

RectTransform* Component::rectTransform() const { return _gameObject->rectTransform(); }

Engine& Component::engine() const { return _gameObject->engine(); }

Time& Component::time() const { return engine().time(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Before Awake only the flag changes; the engine reads it when it wakes the component.
  if (!_awoken || IsDestroyed()) return;
  if (enabled) {
    if (_gameObject->activeInHierarchy() && _gameObject->scene().isLoaded()) engine().EnableComponent(*this);
  } else {
    engine().DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return _enabled && _awoken && !IsDestroyed() && _gameObject->activeInHierarchy() && _gameObject->scene().isLoaded();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (IsDestroyed() || !_gameObject->activeInHierarchy() || !_gameObject->scene().isLoaded()) {
    spdlog::warn("Routine of {} not started: \"{}\" is inactive or destroyed", TypeNameOf(*this),
                 _gameObject->name());
    return {};
  }
  return engine().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }

void Component::StopAllRoutines() { engine().routines().StopAllOf(this); }

}  // namespace engine
