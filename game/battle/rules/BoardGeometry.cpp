/*
 * Turns a card's position in the hand into board coordinates and picks the free creature slot
 * nearest to it. The card's place is a centred fan offset times a spacing that depends on the
 * hand's size, and the slot search measures from that place to the side's field row.
 */
#include "game/battle/rules/BoardGeometry.h"

#include <cmath>

#include "engine/math/Vector3.h"

namespace vestrel {

namespace {

// Centred on 0: three cards give -1, 0, 1 and four give -1.5, -0.5, 0.5, 1.5.
float FanOffset(int cardCount, int index) {
  return static_cast<float>(index) - static_cast<float>(cardCount) * 0.5f + 0.5f;
}

}  // namespace

float BoardGeometry::HandInterpolate(int cardCount, int handLimit, float atThree, float atFull) {
  // Avoids a division by zero below. With a limit of 7, five cards give a share of 0.5, so 200 and
  // 100 yield 150.
  if (handLimit == 3) return atFull;
  const float share = static_cast<float>(cardCount - 3) / static_cast<float>(handLimit - 3);
  return atThree - share * (atThree - atFull);
}

float BoardGeometry::HandCardX(int cardCount, int index, int handLimit) {
  return FanOffset(cardCount, index) * HandInterpolate(cardCount, handLimit, HAND_X_AT_THREE, HAND_X_AT_FULL);
}

float BoardGeometry::HandCardY(int cardCount, int index, int handLimit) {
  return -(HandInterpolate(cardCount, handLimit, HAND_DROP_AT_THREE, HAND_DROP_AT_FULL) * std::abs(FanOffset(cardCount, index)));
}

int BoardGeometry::ClosestFreeSlot(bool isPlayer, int handIndex, int handCount, int handLimit, const bool (&free)[3]) {
  // The same float steps as a distance between the views' places, so ties fall the same way.
  const engine::Vector3 from{HandCardX(handCount, handIndex, handLimit), HandCardY(handCount, handIndex, handLimit), 0.0f};
  int best = -1;
  float bestDistance = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (!free[i]) continue;
    const engine::Vector3 slot{CreatureSlotX(i), FieldRowY(isPlayer), 0.0f};
    const float distance = (slot - from).magnitude();
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace vestrel
