#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/UIMesh.h"

namespace engine {

// A picture (or a plain colour when it has none) drawn in its rect: whole, nine-sliced, or
// partly filled for bars and timers.
class Image : public Graphic {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
  enum class Type { Simple, Sliced, Filled };
  using FillMethod = ImageMesh::FillMethod;
  using FillOrigin = ImageMesh::FillOrigin;
  using Border = ImageMesh::Border;

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  // A picture by asset path ("Demo/logo"), loaded through the UI system's texture cache at the
  // next layout. A missing picture is logged there and the image draws its plain colour.
  const std::string& texturePath() const { return _texturePath; }
  void SetTexturePath(std::string path);

  Type type() const { return _type; }
  void SetType(Type type) { _type = type; _meshDirty = true; }

  const Border& border() const { return _border; }
  void SetBorder(const Border& border) { _border = border; _meshDirty = true; }
  // Texture pixels per rect unit of the sliced borders.
  float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float value);
  bool fillCenter() const { return _fillCenter; }
  void SetFillCenter(bool value) { _fillCenter = value; _meshDirty = true; }

  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; _meshDirty = true; }
  FillOrigin fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; _meshDirty = true; }
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool value) { _fillClockwise = value; _meshDirty = true; }

  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool value) { _preserveAspect = value; _meshDirty = true; }

  // Sizes the rect to the picture's pixels.
  void SetNativeSize();

  // Shaped hits: above 0, a point hits only where the picture's alpha there is at least this
  // (0.5 lets clicks through the transparent corners of a round button). 0 tests the rect. A
  // picture whose backend kept no alpha is tested by its rect (logged once).
  float alphaHitTestMinimumThreshold() const { return _alphaHitTestMinimumThreshold; }
  void SetAlphaHitTestMinimumThreshold(float threshold);
  bool Raycast(Vector2 screenPoint, float screenHeight) const override;

  // The geometry as it would be drawn now, in the rect's local space.
  UIMesh BuildMesh() const;
  // How many times the drawn geometry was built: local meshes (a setting, the rect or the
  // picture's size changed) and their projections to the screen (the image moved, turned or
  // changed colour). A still image builds neither from frame to frame.
  int meshBuilds() const { return _meshBuilds; }
  int screenMeshBuilds() const { return _screenBuilds; }

  void UpdateLayout(UIContext& context) override;
  void Draw(UIContext& context) override;

private:
  // The mesh of the last draw, rebuilt only when a setting, the rect or the picture's size changed.
  const UIMesh& CurrentMesh();

  std::shared_ptr<Texture> _texture;
  std::string _texturePath;
  std::string _loadedPath;
  Type _type = Type::Simple;
  Border _border;
  float _pixelsPerUnitMultiplier = 1.0f;
  bool _fillCenter = true;
  FillMethod _fillMethod = FillMethod::Horizontal;
  FillOrigin _fillOrigin = FillOrigin::Left;
  float _fillAmount = 1.0f;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
  float _alphaHitTestMinimumThreshold = 0.0f;
  mutable bool _reportedNoAlpha = false;

  UIMesh _mesh;
  bool _meshDirty = true;
  Rect _meshRect;
  Vector2 _meshPivot;
  Vector2 _meshTextureSize;
  int _meshBuilds = 0;
  // The projected mesh of the last draw, kept while the world matrix, colour and screen stay.
  std::vector<Vertex> _screenVertices;
  bool _screenValid = false;
  Matrix _screenMatrix;
  Color _screenColor;
  float _screenHeight = 0.0f;
  int _screenBuilds = 0;
};

}  // namespace engine
