#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSettings.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An emitter of small pictures (sparks, embers, motes), drawn by its canvas in hierarchy order
// like any graphic and stepped in Update on the scaled game clock (or real time with
// useUnscaledTime), so the battle speed and a frozen clock reach it and a headless run jumping the
// clock keeps its timing. Never a pointer target. Play and Stop reach the emitters below it too,
// as effect templates are built from several.
class ParticleSystem : public Graphic {
public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : _simulation(std::move(settings)) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }

  const ParticleSettings& settings() const { return _simulation.settings(); }
  void SetSettings(ParticleSettings settings);

  void Play(bool withChildren = true);
  // Emission stops; live particles finish their lives.
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return _simulation.isPlaying(); }
  bool isEmitting() const { return _simulation.isEmitting(); }
  std::size_t particleCount() const { return _simulation.particleCount(); }
  const ParticleSimulation& simulation() const { return _simulation; }

  // The picture each particle shows; by path through the UI's texture cache, or set directly.
  void SetTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& texture() const { return _texture; }

  // Where a particle is drawn, in world space (its simulation space mapped through the transform
  // when local).
  Vector3 WorldPositionOf(const ParticleSimulation::Particle& particle) const;

  bool Raycast(Vector2, float) const override { return false; }
  // The box around the particles on screen, so clipping culls by what is drawn.
  std::array<Vector2, 4> ScreenCorners(float screenHeight) const override;
  void UpdateLayout(UIContext& context) override;
  void Draw(UIContext& context) override;

protected:
  void Awake() override;
  void Update() override;

private:
  // The four corners of a particle in world space.
  std::array<Vector3, 4> CornersOf(const ParticleSimulation::Particle& particle) const;
  Vector2 EmitterPosition() const;

  ParticleSimulation _simulation;
  std::shared_ptr<Texture> _texture;
  std::string _loadedPath;
  bool _textureSetDirectly = false;
  std::vector<Vertex> _vertices;  // reused every draw
  std::vector<int> _indices;
};

}  // namespace engine
