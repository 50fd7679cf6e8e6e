#pragma once

namespace vestrel {

// The battle's board as numbers: where the creature slots and the hand's fan sit in board units.
// The board built in code lays itself out from these, and the computer's slot choice reads them
// in place of the views, so a battle without views chooses as one with them.
struct BoardGeometry {
  static constexpr float SLOT_SPACING = 2.0f;
  // A side's field row sits this far above (the opponent) or below (the player) the board's middle;
  // both hands fan out from the middle.
  static constexpr float FIELD_ROW = 3.0f;

  // The fan's spacing, drop and tilt between neighbours, at three cards and at a full hand.
  static constexpr float HAND_X_AT_THREE = 200.0f;
  static constexpr float HAND_X_AT_FULL = 100.0f;
  static constexpr float HAND_DROP_AT_THREE = 20.0f;
  static constexpr float HAND_DROP_AT_FULL = 10.0f;
  static constexpr float HAND_TILT_AT_THREE = 20.0f;
  static constexpr float HAND_TILT_AT_FULL = 3.0f;

  static float CreatureSlotX(int slot) { return (static_cast<float>(slot) - 1.0f) * SLOT_SPACING; }
  static float FieldRowY(bool isPlayer) { return isPlayer ? -FIELD_ROW : FIELD_ROW; }

  // A fan value for a hand of cardCount cards: atThree at three cards down to atFull at the limit.
  static float HandInterpolate(int cardCount, int handLimit, float atThree, float atFull);
  // The rest place of hand card index in a hand of cardCount (board units, from the hand's middle).
  static float HandCardX(int cardCount, int index, int handLimit);
  static float HandCardY(int cardCount, int index, int handLimit);

  // The free creature slot nearest to hand card handIndex at rest (the lower slot on a tie); -1
  // when no slot is free. free[i] tells whether slot i is free.
  static int ClosestFreeSlot(bool isPlayer, int handIndex, int handCount, int handLimit, const bool (&free)[3]);
};

}  // namespace vestrel
