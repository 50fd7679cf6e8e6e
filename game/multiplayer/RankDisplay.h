#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sequence;
}  // namespace engine

namespace vestrel {

class TextLocalizerUI;

// A rank badge: the rank's name and icon, with the reveal used by the celebration screens.
class RankDisplay : public engine::Component {
public:
  static constexpr float SCALE_ANIM_DURATION = 0.3f;
  static constexpr float COLOR_ANIM_DURATION = 0.5f;

  void Setup(TextLocalizerUI* rankText, engine::Image* rankIcon);
  void SetUI(int rank);
  // Shows the badge with its text clear and its icon at scale zero, and appends to the sequence
  // the text fading back in, then the icon growing to full size with a small overshoot.
  void ShowRankUpAnimation(engine::Sequence& sequence);

  int rank() const { return _rank; }

private:
  engine::Ref<TextLocalizerUI> _rankText;
  engine::Ref<engine::Image> _rankIcon;
  int _rank = 0;
};

}  // namespace vestrel
