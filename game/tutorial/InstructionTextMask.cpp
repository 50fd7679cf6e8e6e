/*
 * Computes and lays out the dimmed screen with one hole in it and the instruction text beside the
 * hole. A target's world corners are turned into a box in the mask's own space, the box is widened
 * a little, and four dim panels are fitted around it. The resulting _cutOut is the shared state:
 * text placement reads it, so moving the hole also moves the text. Size and text can be set in
 * either order, since both end by placing the text again.
 */
#include "game/tutorial/InstructionTextMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace vestrel {

namespace {

using engine::Rect;
using engine::Vector2;
using Position = TutorialTask::TextPosition;

// Far enough past any screen edge.
constexpr float FAR = 6000.0f;

// Turns a corner-based rectangle into the centre and size that PlaceByCenter takes: x 100 and
// width 200 give a centre of 200. Negative sizes, possible when the hole lies beyond FAR, become
// 0.
void PlaceRect(engine::GameObject* object, const Rect& rect) {
  if (object == nullptr) return;
  object->rectTransform()->PlaceByCenter({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f},
                                         {std::max(rect.width, 0.0f), std::max(rect.height, 0.0f)});
}

}  // namespace

void InstructionTextMask::Setup(const Parts& parts) {
  for (std::size_t i = 0; i < 4; ++i) {
    _dims[i] = engine::Ref<engine::GameObject>(parts.dims[i]);
    _instructionTexts[i] = engine::Ref<engine::GameObject>(parts.instructionTexts[i]);
    _texts[i] = engine::Ref<engine::Text>(parts.texts[i]);
  }
  _cutOutObject = engine::Ref<engine::GameObject>(parts.cutOut);
}

// Takes the smallest upright box around the four corners, so a tilted card is covered whole: a
// square of side 100 turned by 45 degrees gives a box about 141 wide. The limits start inverted,
// so the first corner within FAR replaces all of them.
Rect InstructionTextMask::Bounds(const engine::RectTransform& target) const {
  const engine::Transform& own = gameObject().transform();
  float xMin = FAR;
  float yMin = FAR;
  float xMax = -FAR;
  float yMax = -FAR;
  for (const engine::Vector3& corner : target.GetWorldCorners()) {
    const engine::Vector3 local = own.InverseTransformPoint(corner);
    xMin = std::min(xMin, local.x);
    yMin = std::min(yMin, local.y);
    xMax = std::max(xMax, local.x);
    yMax = std::max(yMax, local.y);
  }
  return Rect::MinMax(xMin, yMin, xMax, yMax);
}

Vector2 InstructionTextMask::GetTargetPosition(const engine::RectTransform& target) const {
  const Rect bounds = Bounds(target);
  return {bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f};
}

// The extra size is a total, split over both sides by the shared centre: a 200 by 300 target gives
// 220 by 320, a margin of 10 all round.
Vector2 InstructionTextMask::GetSize(const engine::RectTransform& target) const {
  const Rect bounds = Bounds(target);
  return {bounds.width + ADDITIONAL_MASK_SIZE.x, bounds.height + ADDITIONAL_MASK_SIZE.y};
}

void InstructionTextMask::SetInstructionSizePosition(Vector2 size, Vector2 position) {
  // With a fixed size the argument is ignored and the last stored size stays, 200 by 200 if none
  // was stored before.
  if (!_fixedSize) _rectSize = size;
  _cutOut = Rect(position.x - _rectSize.x * 0.5f, position.y - _rectSize.y * 0.5f, _rectSize.x, _rectSize.y);
  PlaceRect(_cutOutObject.get(), _cutOut);
  // The dim around the hole: full-height columns left and right, the middle above and below.
  PlaceRect(_dims[0].get(), Rect::MinMax(-FAR, -FAR, _cutOut.xMin(), FAR));
  // The panels share edges without overlapping, so the dim is even and leaves no gap for taps. A
  // 220 by 320 hole centred on (0, -500) spans x -110 to 110 and y -660 to -340: the right column
  // starts at 110, and the upper strip runs from -340 up between the columns.
  PlaceRect(_dims[1].get(), Rect::MinMax(_cutOut.xMax(), -FAR, FAR, FAR));
  PlaceRect(_dims[2].get(), Rect::MinMax(_cutOut.xMin(), _cutOut.yMax(), _cutOut.xMax(), FAR));
  PlaceRect(_dims[3].get(), Rect::MinMax(_cutOut.xMin(), -FAR, _cutOut.xMax(), _cutOut.yMin()));
  // The instruction keeps its side of the moved cut-out.
  PlaceText(_textPosition);
}

void InstructionTextMask::SetUI(const engine::RectTransform& target, const TutorialTask& task, const std::string& text) {
  SetInstructionSizePosition(GetSize(target), GetTargetPosition(target));
  SetInstructionText(text, task.textPosition());
}

void InstructionTextMask::SetInstructionText(const std::string& text, Position position) {
  const int index = static_cast<int>(position);
  // A value outside the four sides falls back to Up, which keeps the array accesses below in
  // range.
  _textPosition = index >= 0 && index < 4 ? position : Position::Up;
  for (std::size_t i = 0; i < 4; ++i) {
    if (engine::GameObject* object = _instructionTexts[i].get()) object->SetActive(false);
  }
  const auto shown = static_cast<std::size_t>(_textPosition);
  if (engine::Text* field = _texts[shown].get()) field->SetText(text);
  // Placed before it is activated, so the panel does not appear at its old spot.
  PlaceText(_textPosition);
  if (engine::GameObject* object = _instructionTexts[shown].get()) object->SetActive(true);
}

void InstructionTextMask::PlaceText(Position position) {
  engine::GameObject* object = _instructionTexts[static_cast<std::size_t>(position)].get();
  if (object == nullptr) return;
  engine::RectTransform* rect = object->rectTransform();
  const Vector2 size = rect->sizeDelta();
  const Vector2 centre{_cutOut.x + _cutOut.width * 0.5f, _cutOut.y + _cutOut.height * 0.5f};
  Vector2 at = centre;
  switch (position) {
    // With the hole's top at -340 and a panel 230 high, the centre goes to -340 + 30 + 115 = -195,
    // leaving the gap of 30 between the edges.
    case Position::Up: at.y = _cutOut.yMax() + TEXT_GAP + size.y * 0.5f; break;
    case Position::Down: at.y = _cutOut.yMin() - TEXT_GAP - size.y * 0.5f; break;
    case Position::Right: at.x = _cutOut.xMax() + TEXT_GAP + size.x * 0.5f; break;
    case Position::Left: at.x = _cutOut.xMin() - TEXT_GAP - size.x * 0.5f; break;
  }
  // Kept on the screen: a target at an edge pushes its text inwards.
  const Rect screen = gameObject().rectTransform()->rect();
  const float halfW = size.x * 0.5f;
  const float halfH = size.y * 0.5f;
  // Clamped only if the panel fits, because std::clamp is undefined when the lower bound exceeds
  // the upper. A 900 wide panel on a centred 1080 wide screen may have its centre between -90 and
  // 90.
  if (screen.width > size.x) at.x = std::clamp(at.x, screen.xMin() + halfW, screen.xMax() - halfW);
  if (screen.height > size.y) at.y = std::clamp(at.y, screen.yMin() + halfH, screen.yMax() - halfH);
  rect->PlaceByCenter(at, size);
}

const engine::GameObject* InstructionTextMask::instructionText(Position position) const {
  return _instructionTexts[static_cast<std::size_t>(position)].get();
}

}  // namespace vestrel
