#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/rules/CardRecord.h"

namespace vestrel {

// The whole battle as plain values: both sides' boards, hands, piles, heroes, every card's battle
// record, the turn and its counters, the sequencer's queue lengths and the sides' seeded sources.
// It holds no engine object, so it can be copied, compared and hashed; two devices that played the
// same actions hold equal states and equal hashes. A running battle's piles are these lists: the
// rules change them and the views read them (CardController::state()).
struct BattleState {
  // A place on the board: its card (none while empty), how long it stood, an armed rebound.
  struct Slot {
    CardRecord card;
    int turnsSet = 0;
    int reboundDamage = 0;
    bool operator==(const Slot&) const = default;
  };

  struct Hero {
    std::string hero;  // empty for a side without hero
    int maxLifePoints = 0;
    int currentLifePoints = 0;
    int energy = 0;
    int mana = 0;
    int manaDefenseEffectAmount = 0;
    int reboundDamage = 0;
    int roundsProtected = 0;
    bool operator==(const Hero&) const = default;
  };

  struct Side {
    Hero hero;
    int turnCounter = 0;
    int cardsPlayedThisTurn = 0;
    int iceShardCardsPlayedThisTurn = 0;
    int manaSpentThisTurn = 0;
    int allyCreaturesLostThisTurn = 0;
    int darkPactCostPct = 0;
    bool deckAvailable = true;
    bool avatarAvailable = true;
    bool turnActive = false;
    bool battleFinished = false;
    bool heroSkillUsedThisRound = false;
    bool magmaEruptionArmed = false;
    bool summonPending = false;
    std::string lastCounterSet;
    std::vector<std::string> oncePerTurnCardsUsed;
    std::uint64_t syncedRandomState = 0;
    std::vector<Slot> creatures;  // in column order
    Slot counter;
    Slot spell;
    std::vector<CardRecord> hand;       // in hand order
    std::vector<CardRecord> deck;       // bottom first
    std::vector<CardRecord> graveyard;  // bottom first
    bool operator==(const Side&) const = default;
  };

  Side player;
  Side enemy;
  int totalTurnCounter = 0;
  int queuedMain = 0;
  int queuedFront = 0;
  int queuedLate = 0;
  bool operator==(const BattleState&) const = default;

  // A running battle keeps everything here but the duel generator's position and the sequencer's
  // queue lengths, which BattleStateCapture (the view) adds to a copy.

  // A canonical text of every value, the same on every device and in every build: the hash's input.
  std::string Canonical() const;
  // 64-bit FNV-1a over Canonical().
  std::uint64_t Hash() const;
  // A hash of both sides without the counts that every turn moves (the turn numbers, how long each
  // board card and place stood, the once-per-turn uses, the duel generator's position): equal at two
  // turn starts when the turn between changed nothing. Read off the live sides in place, with no
  // copy; it compares states within one run only and is not the shared Hash().
  static std::uint64_t ProgressHash(const Side& player, const Side& enemy);
  // The hash as 16 lower-case hex digits.
  static std::string HashText(std::uint64_t hash);
};

}  // namespace vestrel
