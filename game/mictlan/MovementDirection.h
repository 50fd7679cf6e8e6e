/*
 * Names the four grid steps, with zero standing for no movement.
 */
#pragma once

namespace vestrel {

enum class MovementDirection : int { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

}  // namespace vestrel
