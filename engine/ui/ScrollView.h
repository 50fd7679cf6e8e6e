#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragAxis.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;
struct Vector2;

// A scrolling list or map: put it on the view (the object that catches the drags, usually with
// an Image as its surface and a RectMask so rows outside are neither drawn nor hit); its content
// is a child rect whose anchored position on the axis is the scroll position. Drags move the
// content in the units of the content's parent (canvas units), with the rubber band, spring-back
// and glide of DragAxis, stepped on scaled time. Controls inside the content still get their
// taps; drags that start on them scroll the list. When the view's surface lies over the content
// instead, SetPassTapsThrough(true) hands a tap that was no drag to the control under it.
class ScrollView : public Component,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
  enum class Axis { Vertical, Horizontal };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollView>(*this); }
  void RemapReferences(const CloneMap& map) override;

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  Axis axis() const { return _axis; }
  void SetAxis(Axis axis) { _axis = axis; }

  DragAxis& motion() { return _motion; }
  const DragAxis& motion() const { return _motion; }

  // Limits from the sizes: the content can scroll until its far end meets the view's far end
  // (a vertical list anchored at its top, scrolling up; a sideways one anchored at its left).
  void FitLimitsToContent();

  // The scroll position (content's anchored x or y); set without clamping.
  float scrollPosition() const;
  void SetScrollPosition(float position);

  // A key held this frame: +1 moves the content up the axis, -1 down (cleared every frame).
  void SetKeyDirection(int direction) { _keyDirection = direction; }

  bool passTapsThrough() const { return _passTapsThrough; }
  void SetPassTapsThrough(bool pass) { _passTapsThrough = pass; }

  // A tap that was no drag (passed on when taps pass through). The view takes no presses, so
  // controls in the content that only handle clicks still get theirs.
  void OnPointerClick(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

private:
  // The pointer on the axis, in the content's parent units.
  bool PointerOnAxis(const PointerEventData& eventData, float& value) const;
  void ApplyPosition();

  Ref<GameObject> _content;  // transforms are reached through their objects
  Axis _axis = Axis::Vertical;
  DragAxis _motion;
  int _keyDirection = 0;
  bool _passTapsThrough = false;
};

}  // namespace engine
