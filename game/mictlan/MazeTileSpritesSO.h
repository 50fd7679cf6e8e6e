#pragma once

#include <array>
#include <string>

#include "game/mictlan/MazeTileSprite.h"

namespace vestrel {

// One floor part's maze pictures: a picture path for each of the 37 sprites. The four sets are
// painted by the art tool into "Pictures/Maze/Part<n>/<sprite>.png".
class MazeTileSpritesSO {
public:
  static constexpr int PARTS = 4;

  // The set of floor part 0 ... 3 as the art tool paints it.
  static const MazeTileSpritesSO& Part(int part);

  // Empty for None.
  const std::string& picture(MazeTileSprite sprite) const;
  int part() const { return _part; }

  static std::string PicturePath(int part, MazeTileSprite sprite);

private:
  explicit MazeTileSpritesSO(int part);

  int _part = 0;
  std::array<std::string, MAZE_TILE_SPRITE_COUNT> _pictures;
};

}  // namespace vestrel
