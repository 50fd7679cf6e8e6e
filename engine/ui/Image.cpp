/*
 * Draws a picture in a rect as a simple, sliced or partly filled mesh, and hit-tests it, by alpha
 * if asked. UpdateLayout loads a picture set by path, and Draw then works through two caches:
 * CurrentMesh keeps the mesh in local space, and the screen vertices are derived from it. A
 * rebuilt mesh invalidates the screen vertices, while movement or a colour change redoes only the
 * latter.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/MaterialRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

void Image::SetTexture(std::shared_ptr<Texture> texture) {
  _texture = std::move(texture);
  // Forgetting the path keeps UpdateLayout from replacing this texture with one set by path
  // earlier.
  _texturePath.clear();
  _loadedPath.clear();
}

void Image::SetTexturePath(std::string path) {
  if (path == _texturePath) return;
  _texturePath = std::move(path);
  // Makes the next UpdateLayout load the new path; until then the previous picture stays.
  _loadedPath.clear();
  if (_texturePath.empty()) _texture.reset();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
  // Written as a negation so that NaN is refused too. The value is used as a divisor in
  // SetNativeSize and BuildMesh.
  if (!(value > 0.0f)) {
    spdlog::warn("Image '{}': pixels per unit multiplier {} ignored, it must be above 0", gameObject().name(), value);
    return;
  }
  _pixelsPerUnitMultiplier = value;
  _meshDirty = true;
}

void Image::SetFillAmount(float amount) {
  _fillAmount = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;  // NaN reads as 0
  _meshDirty = true;
}

void Image::SetAlphaHitTestMinimumThreshold(float threshold) {
  _alphaHitTestMinimumThreshold = threshold > 0.0f ? std::min(threshold, 1.0f) : 0.0f;  // NaN reads as off
}

// The rect is tested first, as it is cheap; the mesh is built only when an alpha threshold is set
// and the texture has kept its alpha.
bool Image::Raycast(Vector2 screenPoint, float screenHeight) const {
  if (!Graphic::Raycast(screenPoint, screenHeight)) return false;
  if (_alphaHitTestMinimumThreshold <= 0.0f || !_texture) return true;
  if (!_texture->hasAlphaMask()) {
    if (!_reportedNoAlpha) {
      spdlog::warn("Image '{}': picture '{}' has no alpha kept, hits test its rect", gameObject().name(), _texture->name());
      _reportedNoAlpha = true;
    }
    return true;
  }
  const RectTransform* rt = rectTransform();
  const auto local = UIGeometry::ScreenPointToLocalPoint(*rt, screenPoint, screenHeight);
  if (!local) return false;
  // Find the drawn triangle under the point and read the picture where it is drawn there, so
  // slices, fills and kept aspect hit exactly what shows.
  const UIMesh mesh = BuildMesh();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
    const auto& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])];
    const auto& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])];
    const float det = (b.position.y - c.position.y) * (a.position.x - c.position.x) +
                      (c.position.x - b.position.x) * (a.position.y - c.position.y);
    // A triangle without area cannot contain the point, and its determinant would be a division by
    // nearly zero.
    if (std::abs(det) < 1e-9f) continue;
    // Barycentric weights: how much each corner counts at the point, summing to 1. For a (0,0), b
    // (0,2), c (2,0) and the point (1,0.5), det is -4 and the weights are 0.25, 0.25 and 0.5. A
    // negative weight means outside.
    const float wa = ((b.position.y - c.position.y) * (local->x - c.position.x) +
                      (c.position.x - b.position.x) * (local->y - c.position.y)) / det;
    const float wb = ((c.position.y - a.position.y) * (local->x - c.position.x) +
                      (a.position.x - c.position.x) * (local->y - c.position.y)) / det;
    const float wc = 1.0f - wa - wb;
    // The small tolerance keeps rounding from losing a point on the edge shared by two triangles.
    constexpr float EDGE = -1e-4f;
    if (wa < EDGE || wb < EDGE || wc < EDGE) continue;
    const Vector2 uv{a.uv.x * wa + b.uv.x * wb + c.uv.x * wc, a.uv.y * wa + b.uv.y * wb + c.uv.y * wc};
    // The first triangle containing the point decides. An unreadable alpha counts as opaque, which
    // passes since the threshold is at most 1.
    return _texture->AlphaAt(uv).value_or(1.0f) >= _alphaHitTestMinimumThreshold;
  }
  return false;  // inside the rect but outside what is drawn (a partial fill, kept aspect)
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || !_texture) return;
  // A 200 by 100 texture with multiplier 2 gives 100 by 50.
  rt->SetSizeDelta(Vector2{static_cast<float>(_texture->width()), static_cast<float>(_texture->height())} /
                   _pixelsPerUnitMultiplier);
}

UIMesh Image::BuildMesh() const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  Rect rect = rt->rect();
  const Vector2 textureSize =
      _texture ? Vector2{static_cast<float>(_texture->width()), static_cast<float>(_texture->height())} : Vector2{};
  // Sliced images ignore the aspect setting and use the whole rect.
  if (_preserveAspect && _type != Type::Sliced) rect = ImageMesh::PreserveAspect(rect, textureSize, rt->pivot());
  switch (_type) {
    case Type::Simple:
      return ImageMesh::Simple(rect);
    case Type::Sliced:
      return ImageMesh::Sliced(rect, textureSize, _border, 1.0f / _pixelsPerUnitMultiplier, _fillCenter);
    case Type::Filled:
      return ImageMesh::Filled(rect, _fillMethod, _fillOrigin, _fillAmount, _fillClockwise);
  }
  return {};
}

void Image::UpdateLayout(UIContext& context) {
  if (_texturePath.empty() || _texturePath == _loadedPath) return;
  if (context.textures == nullptr) {
    spdlog::warn("Image '{}': picture '{}' not loaded, the UI has no texture cache", gameObject().name(), _texturePath);
    // Marked as handled, so the warning comes once per path and not at every layout.
    _loadedPath = _texturePath;
    return;
  }
  _loadedPath = _texturePath;  // tried once per path: the cache logs a missing picture once
  _texture = context.textures->Load(_texturePath);
}

const UIMesh& Image::CurrentMesh() {
  const RectTransform* rt = rectTransform();
  const Rect rect = rt != nullptr ? rt->rect() : Rect{};
  const Vector2 pivot = rt != nullptr ? rt->pivot() : Vector2{};
  const Vector2 textureSize =
      _texture ? Vector2{static_cast<float>(_texture->width()), static_cast<float>(_texture->height())} : Vector2{};
  // The rect, pivot and texture size are compared on each call because they can change without a
  // setter here marking the mesh dirty. A different texture of equal size keeps the mesh, as Draw
  // passes the current texture separately.
  if (_meshDirty || rect != _meshRect || pivot != _meshPivot || textureSize != _meshTextureSize) {
    _mesh = BuildMesh();
    _meshRect = rect;
    _meshPivot = pivot;
    _meshTextureSize = textureSize;
    _meshDirty = false;
    // The screen vertices were projected from the old mesh and may not even match its vertex
    // count.
    _screenValid = false;
    ++_meshBuilds;
  }
  return _mesh;
}

void Image::Draw(UIContext& context) {
  const UIMesh& mesh = CurrentMesh();
  if (mesh.empty()) return;
  const Color color = DrawColor(context.groupAlpha);
  // A clear picture (a full-screen tap catcher) blends to nothing; on a software rasteriser it
  // would still cost a screenful of pixels. A material may add colour of its own, so it draws.
  if (color.a <= 0.0f && !material()) return;
  const float h = context.screenHeight();
  const Matrix& world = transform().localToWorldMatrix();
  // Colour is stored in each vertex and the projection depends on the screen height, so both
  // belong to the cache key along with the world matrix.
  if (!_screenValid || world != _screenMatrix || color != _screenColor || h != _screenHeight) {
    std::vector<Vertex>& vertices = _screenVertices;
    // Clearing keeps the vector's capacity, so a moving image need not allocate every frame.
    vertices.clear();
    for (const auto& v : mesh.vertices) vertices.push_back(Vertex{LocalToScreen(v.position, h), v.uv, color});
    _screenMatrix = world;
    _screenColor = color;
    _screenHeight = h;
    _screenValid = true;
    ++_screenBuilds;
  }
  const std::vector<Vertex>& vertices = _screenVertices;
  // With no material renderer in the context, an image with a material falls through to the plain
  // drawing below.
  if (material() && context.materials != nullptr) {
    context.materials->Draw(context.renderer, _texture, vertices, mesh.indices, BlendMode::Alpha, material().get(),
                            context.time);
    return;
  }
  if (mesh.isSingleQuad()) {
    // One quad: AddQuad's corners are bottom-left, top-left, top-right, bottom-right.
    context.renderer.DrawQuad(_texture.get(), {vertices[1], vertices[2], vertices[3], vertices[0]}, BlendMode::Alpha);
    return;
  }
  context.renderer.DrawTriangles(_texture.get(), vertices, mesh.indices, BlendMode::Alpha);
}

}  // namespace engine
