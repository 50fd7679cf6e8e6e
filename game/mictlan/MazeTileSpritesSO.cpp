/*
 * Builds the picture paths of the four floor parts once, from the sprite names, and hands them out
 * by reference.
 */
#include "game/mictlan/MazeTileSpritesSO.h"

#include <algorithm>

#include <fmt/format.h>

namespace vestrel {

MazeTileSpritesSO::MazeTileSpritesSO(int part) : _part(part) {
  for (int i = 0; i < MAZE_TILE_SPRITE_COUNT; ++i) {
    _pictures[static_cast<std::size_t>(i)] = PicturePath(part, static_cast<MazeTileSprite>(i));
  }
}

// Parts count from 0 in code but from 1 in the path: part 0 with hole gives
// "Pictures/Maze/Part1/hole".
std::string MazeTileSpritesSO::PicturePath(int part, MazeTileSprite sprite) {
  return fmt::format("Pictures/Maze/Part{}/{}", part + 1, NameOf(sprite));
}

const MazeTileSpritesSO& MazeTileSpritesSO::Part(int part) {
  static const std::array<MazeTileSpritesSO, PARTS> sets{MazeTileSpritesSO(0), MazeTileSpritesSO(1),
                                                         MazeTileSpritesSO(2), MazeTileSpritesSO(3)};
  // Out-of-range parts use the nearest set: -1 gives set 0, 7 gives set 3.
  return sets[static_cast<std::size_t>(std::clamp(part, 0, PARTS - 1))];
}

const std::string& MazeTileSpritesSO::picture(MazeTileSprite sprite) const {
  // Static, so the returned reference stays valid.
  static const std::string none;
  const int index = static_cast<int>(sprite);
  return index >= 0 && index < MAZE_TILE_SPRITE_COUNT ? _pictures[static_cast<std::size_t>(index)] : none;
}

}  // namespace vestrel
