/*
 * Expands one list of sprite names twice, into an enum and into a table of strings, so a sprite's
 * number is also the index of its name and the two can't fall out of step.
 */
#pragma once

#include <array>
#include <string_view>

namespace vestrel {

// The 37 pictures of one maze sprite set, in the set's field order; None draws nothing.
#define VESTREL_MAZE_TILE_SPRITES(X)                                                                 \
  X(roomCenter) X(crossRoads) X(horizontalCorridor) X(verticalCorridor) X(leftDeadEnd) X(rightDeadEnd) \
  X(topDeadEnd) X(bottomDeadEnd) X(threeWayRight) X(threeWayLeft) X(threeWayBottom) X(threeWayTop)     \
  X(roomEdgeRight) X(roomEdgeLeft) X(roomEdgeBottom) X(roomEdgeTop) X(topLeftCorridorCorner)           \
  X(bottomLeftCorridorCorner) X(topRightCorridorCorner) X(bottomRightCorridorCorner) X(topLeftRoomCorner) \
  X(bottomLeftRoomCorner) X(topRightRoomCorner) X(bottomRightRoomCorner) X(roomEntranceTop)            \
  X(roomEntranceBottom) X(roomEntranceRight) X(roomEntranceLeft) X(defaultBackground)                  \
  X(leftEndLongBackground) X(rightEndLongBackground) X(leftEndShortBackground) X(rightEndShortBackground) \
  X(bottomEndBackground) X(hole) X(chest) X(enemy)

// Numbers follow the list's order from 0, so inserting or moving an entry renumbers those after
// it. None must stay last, because the count below is taken from it.
enum class MazeTileSprite : int {
#define VESTREL_MAZE_SPRITE_ENUM(name) name,
  VESTREL_MAZE_TILE_SPRITES(VESTREL_MAZE_SPRITE_ENUM)
#undef VESTREL_MAZE_SPRITE_ENUM
  None,
};

// With 37 entries numbered 0 to 36, None is 37.
inline constexpr int MAZE_TILE_SPRITE_COUNT = static_cast<int>(MazeTileSprite::None);

// The views point at string literals, which live as long as the program.
inline constexpr std::array<std::string_view, MAZE_TILE_SPRITE_COUNT> MAZE_TILE_SPRITE_NAMES{
#define VESTREL_MAZE_SPRITE_NAME(name) #name,
    VESTREL_MAZE_TILE_SPRITES(VESTREL_MAZE_SPRITE_NAME)
#undef VESTREL_MAZE_SPRITE_NAME
};

// None, and a number cast from outside the enum, give "none" instead of reading past the table.
constexpr std::string_view NameOf(MazeTileSprite sprite) {
  const int index = static_cast<int>(sprite);
  return index >= 0 && index < MAZE_TILE_SPRITE_COUNT ? MAZE_TILE_SPRITE_NAMES[static_cast<std::size_t>(index)]
                                                      : std::string_view("none");
}

}  // namespace vestrel
