/*
 * Names the sideways placements that text can be given.
 */
#pragma once

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };

}  // namespace engine
