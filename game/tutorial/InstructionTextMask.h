#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/general/TutorialTask.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace vestrel {

// The pointer of a tutorial step: the whole screen dimmed except a cut-out over the one thing to
// press, which alone takes taps, and the instruction beside it. Sits stretched over its canvas.
class InstructionTextMask : public engine::Component {
public:
  struct Parts {
    // Dim panels left, right, above and below the cut-out; each catches taps.
    std::array<engine::GameObject*, 4> dims{};
    // The cut-out's frame (draws nothing over the target's middle).
    engine::GameObject* cutOut = nullptr;
    // Each instruction's panel and its text, in TextPosition order.
    std::array<engine::GameObject*, 4> instructionTexts{};
    std::array<engine::Text*, 4> texts{};
  };
  static constexpr engine::Vector2 ADDITIONAL_MASK_SIZE{20.0f, 20.0f};
  static constexpr float TEXT_GAP = 30.0f;

  void Setup(const Parts& parts);

  // Cuts out the target's rectangle (plus the extra size) and shows the step's text beside it.
  void SetUI(const engine::RectTransform& target, const TutorialTask& task, const std::string& text);
  // The target's centre and size in the mask's own space.
  engine::Vector2 GetTargetPosition(const engine::RectTransform& target) const;
  engine::Vector2 GetSize(const engine::RectTransform& target) const;
  void SetInstructionSizePosition(engine::Vector2 size, engine::Vector2 position);
  void SetInstructionText(const std::string& text, TutorialTask::TextPosition position);

  // Keeps the cut-out's size as authored (only moves it).
  void SetFixedSize(bool fixed) { _fixedSize = fixed; }
  // The cut-out in the mask's space.
  engine::Rect cutOutRect() const { return _cutOut; }
  TutorialTask::TextPosition textPositionShown() const { return _textPosition; }
  const engine::GameObject* instructionText(TutorialTask::TextPosition position) const;

private:
  engine::Rect Bounds(const engine::RectTransform& target) const;
  void PlaceText(TutorialTask::TextPosition position);

  std::array<engine::Ref<engine::GameObject>, 4> _dims;
  engine::Ref<engine::GameObject> _cutOutObject;
  std::array<engine::Ref<engine::GameObject>, 4> _instructionTexts;
  std::array<engine::Ref<engine::Text>, 4> _texts;
  engine::Rect _cutOut;
  engine::Vector2 _rectSize{200.0f, 200.0f};
  TutorialTask::TextPosition _textPosition = TutorialTask::TextPosition::Up;
  bool _fixedSize = false;
};

}  // namespace vestrel
