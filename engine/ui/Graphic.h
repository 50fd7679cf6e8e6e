#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIContext.h"

namespace engine {

class Canvas;
class Material;

// Something a canvas draws in its rect: the base of Image and Text. Its colour is multiplied by a
// tint that controls (Button, Toggle) drive, and by the alpha of the canvas groups above it.
class Graphic : public Component {
public:
  const Color& color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }

  // How it is drawn beyond its colour (grey, dissolving, wiped in, highlighted...). Shared: a
  // material animated for one object only is set as material->Instantiate(). None: drawn plain.
  const std::shared_ptr<Material>& material() const { return _material; }
  void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

  // Whether pointer raycasts can hit it.
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value) { _raycastTarget = value; }

  // Colour multiplied in on top of color(), owned by transitions so they never overwrite the
  // colour game code set.
  const Color& tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }

  // The nearest enabled canvas above (or on) this object; null outside any canvas.
  Canvas* canvas() const;

  // Corners of the rect on screen (output pixels), in the order quads use: top-left, top-right,
  // bottom-right, bottom-left of the rect.
  virtual std::array<Vector2, 4> ScreenCorners(float screenHeight) const;

  // Whether a screen point hits this graphic. The default tests the rect's projected corners, so
  // rotated and scaled rects hit where they are drawn.
  virtual bool Raycast(Vector2 screenPoint, float screenHeight) const;

  // Layout phase: bring derived data (text layout, pictures by path) up to date.
  virtual void UpdateLayout(UIContext&) {}
  // Render phase.
  virtual void Draw(UIContext& context) = 0;

  // color() x tint(), faded by the groups' alpha.
  Color DrawColor(float groupAlpha) const;

protected:
  void Awake() override;

  // Projects a point of the rect's local space to screen pixels.
  Vector2 LocalToScreen(Vector2 local, float screenHeight) const;

private:
  Color _color = Color::White();
  Color _tint = Color::White();
  std::shared_ptr<Material> _material;
  bool _raycastTarget = true;
};

}  // namespace engine
