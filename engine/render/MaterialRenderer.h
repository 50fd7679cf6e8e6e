#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/render/BlendMode.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialGeometry.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

class IRenderer;

// Draws geometry through a Material with nothing but blended passes of the renderer's own
// primitives, so every backend shows the same thing. Keeps the grey copies of pictures it made
// (until the picture goes) and its scratch buffers, so steady frames do not allocate.
class MaterialRenderer {
public:
  // vertices are in output pixels, as IRenderer::DrawTriangles takes them. No material, or kind
  // None, draws them as they are. time (seconds) drives the animated kinds.
  void Draw(IRenderer& renderer, const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
            std::span<const int> indices, BlendMode blend, const Material* material, double time);

  // The grey copy of a picture, made once from its pixels (a render target is greyed as it was at
  // that first use); none (logged once per picture) when the backend cannot read the picture back.
  std::shared_ptr<Texture> GrayscaleOf(IRenderer& renderer, const std::shared_ptr<Texture>& texture);
  std::size_t grayscaleCount() const { return _grayscale.size(); }

  // Luminance of every pixel, alpha kept.
  static void ToGrayscale(std::span<std::uint8_t> rgba);

private:
  struct GreyEntry {
    std::weak_ptr<Texture> source;
    std::shared_ptr<Texture> grey;  // none: the picture could not be read
  };

  void DrawDissolve(IRenderer& renderer, const Texture* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices, BlendMode blend, const Material& material);
  void DrawAlongProfile(IRenderer& renderer, const Texture* texture, std::span<const Vertex> vertices,
                        std::span<const int> indices, BlendMode blend, const Material& material, double time);
  void Prune();

  std::map<const Texture*, GreyEntry> _grayscale;
  MaterialGeometry::Mesh _cut;
  MaterialGeometry::Mesh _scratch;
  MaterialGeometry::Mesh _pass;
  std::vector<float> _cuts;
  int _drawsSincePrune = 0;
};

}  // namespace engine
