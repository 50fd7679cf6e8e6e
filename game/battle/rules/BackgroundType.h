/*
 * Numbers the battlefield pictures explicitly, so reordering the names leaves their values
 * unchanged.
 */
#pragma once

namespace vestrel {

// The battlefield picture.
enum class BackgroundType {
  Jungle = 0,
  Sea = 1,
  Plains = 2,
  Wasteland = 3,
  FrostyTundra = 4,
  Arena = 5,
  Temple = 6,
  UpperMictlan = 7,
  LowerMictlan = 8,
  Ruins = 9,
  Rocky = 10,
  Volcanic = 11,
};

}  // namespace vestrel
