#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace vestrel {

class TimeSpan;

// The season's countdown: "Ends in" and the days, hours and minutes left, highlighted.
class SeasonEndsInText : public engine::Component {
public:
  void Setup(engine::Text* endsInText) { _endsInText = endsInText; }
  void SetText(const TimeSpan& timeSpan);
  // What follows the localised words: the colour tag, " 3d 4h 5m" (no day part under a day), the end tag.
  static std::string Remaining(const TimeSpan& timeSpan);

private:
  engine::Ref<engine::Text> _endsInText;
};

}  // namespace vestrel
