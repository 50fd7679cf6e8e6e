/*
 * Logs a warning naming the setter ignored on a sequenced tween.
 */
#include "engine/tween/TweenControls.h"

#include <spdlog/spdlog.h>

namespace engine::detail {

void WarnTweenInSequence(const char* what) { spdlog::warn("Tween: {} ignored, the tween is already in a sequence", what); }

}  // namespace engine::detail
