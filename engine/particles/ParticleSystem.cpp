/*
 * Connects a ParticleSimulation to the scene and the canvas. Update steps the simulation with the
 * chosen clock and the emitter's position, UpdateLayout fetches the picture named in the settings,
 * and Draw turns the living particles into one batch of textured quads. In local space the
 * simulation runs around the origin and the transform is applied when corners are worked out, so
 * particles follow the emitter; in world space the emitter's position goes into the births
 * instead. Draw and ScreenCorners both build on CornersOf, so the culling box and the picture
 * agree.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/time/Time.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

void ParticleSystem::SetSettings(ParticleSettings settings) {
  // Compared before the new settings replace the old path. A changed path makes UpdateLayout load
  // again and overrides a texture set directly; with the same path the current texture stays.
  if (settings.texturePath != _simulation.settings().texturePath) {
    _loadedPath.clear();
    _textureSetDirectly = false;
  }
  _simulation.SetSettings(std::move(settings));
}

void ParticleSystem::Awake() {
  Graphic::Awake();
  SetRaycastTarget(false);
  // Starts only this simulation; emitters below go by their own playOnAwake.
  if (_simulation.settings().playOnAwake) _simulation.Play();
}

void ParticleSystem::Play(bool withChildren) {
  _simulation.Play();
  if (!withChildren) return;
  for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    // Drives the child's simulation rather than its Play, which would walk the hierarchy again
    // from there. This emitter was already started above.
    if (child != this) child->_simulation.Play();
  }
}

void ParticleSystem::Stop(bool withChildren) {
  _simulation.Stop();
  if (!withChildren) return;
  for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (child != this) child->_simulation.Stop();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  _simulation.Clear();
  if (!withChildren) return;
  for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (child != this) child->_simulation.Clear();
  }
}

void ParticleSystem::SetTexture(std::shared_ptr<Texture> texture) {
  _texture = std::move(texture);
  // Keeps UpdateLayout from replacing this texture with the one from the settings, until
  // SetSettings brings a different path.
  _textureSetDirectly = true;
}

Vector2 ParticleSystem::EmitterPosition() const {
  // The origin, because the transform is applied later in CornersOf and WorldPositionOf; adding
  // the position here would count it twice.
  if (_simulation.settings().space == SimulationSpace::Local) return Vector2{};
  const Vector3 p = transform().position();
  return Vector2{p.x, p.y};
}

void ParticleSystem::Update() {
  const Time& clock = time();
  const double dt = _simulation.settings().useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  _simulation.Step(dt, EmitterPosition());
}

Vector3 ParticleSystem::WorldPositionOf(const ParticleSimulation::Particle& particle) const {
  const Vector2 p = _simulation.PositionOf(particle);
  // The simulation is flat, so depth comes from where the emitter is now, not from where it was at
  // the birth.
  if (_simulation.settings().space == SimulationSpace::World) return Vector3{p.x, p.y, transform().position().z};
  return transform().TransformPoint(Vector3{p.x, p.y, 0.0f});
}

std::array<Vector3, 4> ParticleSystem::CornersOf(const ParticleSimulation::Particle& particle) const {
  const Vector2 c = _simulation.PositionOf(particle);
  const float half = _simulation.SizeOf(particle) * 0.5f;
  const float rad = _simulation.RotationOf(particle) * std::numbers::pi_v<float> / 180.0f;
  // Half the size is folded into the sine and cosine, so the corners are plain sums. Size 20
  // turned by 90 degrees gives cs = 0 and sn = 10, which moves the top-left corner to (-10, -10)
  // from the centre: a counter-clockwise turn.
  const float cs = std::cos(rad) * half;
  const float sn = std::sin(rad) * half;
  // Top-left, top-right, bottom-right, bottom-left of the picture, y up.
  const std::array<Vector2, 4> local{Vector2{c.x - cs - sn, c.y - sn + cs}, Vector2{c.x + cs - sn, c.y + sn + cs},
                                     Vector2{c.x + cs + sn, c.y + sn - cs}, Vector2{c.x - cs + sn, c.y - sn - cs}};
  std::array<Vector3, 4> world;
  if (_simulation.settings().space == SimulationSpace::World) {
    const float z = transform().position().z;
    for (std::size_t i = 0; i < 4; ++i) world[i] = Vector3{local[i].x, local[i].y, z};
  } else {
    // The full matrix applies the emitter's rotation and scale to the quad as well; in world space
    // above, neither affects it.
    const Matrix& m = transform().localToWorldMatrix();
    for (std::size_t i = 0; i < 4; ++i) world[i] = m.MultiplyPoint(Vector3{local[i].x, local[i].y, 0.0f});
  }
  return world;
}

std::array<Vector2, 4> ParticleSystem::ScreenCorners(float screenHeight) const {
  if (_simulation.particles().empty()) return Graphic::ScreenCorners(screenHeight);
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
  bool first = true;
  for (const auto& particle : _simulation.particles()) {
    for (const Vector3& corner : CornersOf(particle)) {
      const Vector2 s = UIGeometry::WorldToScreen(corner, screenHeight);
      // The box starts from the first corner; growing it from the zeros above would stretch it to
      // the screen's origin.
      if (first) {
        minX = maxX = s.x;
        minY = maxY = s.y;
        first = false;
      }
      minX = std::min(minX, s.x);
      maxX = std::max(maxX, s.x);
      minY = std::min(minY, s.y);
      maxY = std::max(maxY, s.y);
    }
  }
  return {Vector2{minX, minY}, Vector2{maxX, minY}, Vector2{maxX, maxY}, Vector2{minX, maxY}};
}

void ParticleSystem::UpdateLayout(UIContext& context) {
  const std::string& path = _simulation.settings().texturePath;
  if (_textureSetDirectly || path.empty() || path == _loadedPath) return;
  _loadedPath = path;  // tried once per path: the cache logs a missing picture once
  // The path is already recorded, so this warning comes once per path and not on every layout. A
  // cache that turns up later is not tried for the same path.
  if (context.textures == nullptr) {
    spdlog::warn("ParticleSystem '{}': picture '{}' not loaded, the UI has no texture cache", gameObject().name(), path);
    return;
  }
  _texture = context.textures->Load(path);
}

void ParticleSystem::Draw(UIContext& context) {
  const auto& particles = _simulation.particles();
  if (particles.empty()) return;
  const float h = context.screenHeight();
  const Color tint = DrawColor(context.groupAlpha);
  _vertices.clear();
  _indices.clear();
  for (const auto& particle : particles) {
    const Color color = _simulation.ColorOf(particle) * tint;
    if (color.a <= 0.0f || _simulation.SizeOf(particle) <= 0.0f) continue;
    const auto corners = CornersOf(particle);
    const auto [uv0, uv1] = _simulation.SheetCellOf(particle);
    // Same order as CornersOf: top-left, top-right, bottom-right, bottom-left.
    const std::array<Vector2, 4> uv{uv0, Vector2{uv1.x, uv0.y}, uv1, Vector2{uv0.x, uv1.y}};
    const int base = static_cast<int>(_vertices.size());
    for (std::size_t i = 0; i < 4; ++i) _vertices.push_back(Vertex{UIGeometry::WorldToScreen(corners[i], h), uv[i], color});
    // Two triangles share the diagonal from top-left to bottom-right. The second quad has base 4
    // and adds 4, 5, 6 and 4, 6, 7.
    for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
  }
  // Particles may be alive yet all skipped as transparent or without size.
  if (_indices.empty()) return;
  const BlendMode blend = _simulation.settings().blend;
  if (material() && context.materials != nullptr) {
    context.materials->Draw(context.renderer, _texture, _vertices, _indices, blend, material().get(), context.time);
    return;
  }
  context.renderer.DrawTriangles(_texture.get(), _vertices, _indices, blend);
}

}  // namespace engine
