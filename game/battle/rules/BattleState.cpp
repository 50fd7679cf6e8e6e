#include "game/battle/rules/BattleState.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"

namespace vestrel {

namespace {

// The canonical text is written to a sink: a string for Canonical(), or straight into the hash,
// which then needs no text at all (the computer hashes the board at every turn start).
class TextSink {
public:
  explicit TextSink(std::string& out) : _out(out) {}
  void Put(char c) { _out.push_back(c); }
  void Put(std::string_view text) { _out.append(text); }

private:
  std::string& _out;
};

class HashSink {
public:
  void Put(char c) {
    _hash ^= static_cast<unsigned char>(c);
    _hash *= 0x100000001b3ULL;
  }
  void Put(std::string_view text) {
    for (const char c : text) Put(c);
  }
  std::uint64_t hash() const { return _hash; }

private:
  std::uint64_t _hash = 0xcbf29ce484222325ULL;
};

template <typename Sink>
void PutNumber(Sink& out, long long value) {
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
  out.Put(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

// 16 lower-case hex digits, zero padded.
template <typename Sink>
void PutHex(Sink& out, std::uint64_t value) {
  static constexpr char HEX[] = "0123456789abcdef";
  for (int shift = 60; shift >= 0; shift -= 4) out.Put(HEX[(value >> shift) & 0xfU]);
}

template <typename Sink>
void PutFields(Sink& out, std::initializer_list<long long> values) {
  for (const long long value : values) {
    PutNumber(out, value);
    out.Put('|');
  }
}

template <typename Sink>
void PutFlags(Sink& out, std::initializer_list<bool> flags) {
  for (const bool flag : flags) out.Put(flag ? '1' : '0');
}

template <typename Sink>
void Write(Sink& out, const CardBattleData& card) {
  out.Put(std::string_view(card.objectName()));
  out.Put('|');
  PutFields(out, {card.level(), card.effectMaterialIndex(), card.maxHealth(), card.currentHealth(),
                  card.currentAttackPower(), card.turnsAlive(), card.turnsToLive()});
  PutFlags(out, {card.enraged(), card.bloodlustTriggered(), card.freeSkillCost(), card.isSilenced(), card.hasRevived(),
                 card.activeSkill1Used(), card.activeSkill2Used(), card.protectedFromSpells(), card.isFrozen(),
                 card.defendActive(), card.skillIgnored(), card.adrenalineTriggered()});
  out.Put('[');
  for (const ActiveSkillSO* skill : card.skillsToExecute()) {
    if (skill != nullptr) out.Put(std::string_view(skill->objectName()));
    out.Put(',');
  }
  out.Put("];");
}

template <typename Sink>
void Write(Sink& out, const BattleState::Slot& slot) {
  out.Put("slot ");
  PutNumber(out, slot.turnsSet);
  out.Put(' ');
  PutNumber(out, slot.reboundDamage);
  out.Put(' ');
  if (slot.card) {
    Write(out, *slot.card);
  } else {
    out.Put("-;");
  }
  out.Put('\n');
}

template <typename Sink>
void Write(Sink& out, std::string_view name, const std::vector<CardRecord>& cards) {
  std::size_t count = 0;
  for (const CardRecord& card : cards) count += card ? 1 : 0;
  out.Put(name);
  out.Put(' ');
  PutNumber(out, static_cast<long long>(count));
  out.Put(": ");
  for (const CardRecord& card : cards) {
    if (card) Write(out, *card);
  }
  out.Put('\n');
}

template <typename Sink>
void Write(Sink& out, std::string_view name, const BattleState::Side& side) {
  const BattleState::Hero& hero = side.hero;
  out.Put(name);
  out.Put(" hero ");
  out.Put(std::string_view(hero.hero));
  for (const int value : {hero.maxLifePoints, hero.currentLifePoints, hero.energy, hero.mana,
                          hero.manaDefenseEffectAmount, hero.reboundDamage, hero.roundsProtected}) {
    out.Put('|');
    PutNumber(out, value);
  }
  out.Put("\nturn ");
  PutFields(out, {side.turnCounter, side.cardsPlayedThisTurn, side.iceShardCardsPlayedThisTurn, side.manaSpentThisTurn,
                  side.allyCreaturesLostThisTurn, side.darkPactCostPct});
  PutFlags(out, {side.deckAvailable, side.avatarAvailable, side.turnActive, side.battleFinished,
                 side.heroSkillUsedThisRound, side.magmaEruptionArmed, side.summonPending});
  out.Put('|');
  out.Put(std::string_view(side.lastCounterSet));
  out.Put('|');
  PutHex(out, side.syncedRandomState);
  out.Put('|');
  for (const std::string& used : side.oncePerTurnCardsUsed) {
    out.Put(std::string_view(used));
    out.Put(',');
  }
  out.Put('\n');
  for (const BattleState::Slot& slot : side.creatures) Write(out, slot);
  Write(out, side.counter);
  Write(out, side.spell);
  Write(out, "hand", side.hand);
  Write(out, "deck", side.deck);
  Write(out, "graveyard", side.graveyard);
}

template <typename Sink>
void Write(Sink& out, const BattleState& state) {
  out.Put("battle ");
  PutNumber(out, state.totalTurnCounter);
  for (const int queued : {state.queuedMain, state.queuedFront, state.queuedLate}) {
    out.Put(' ');
    PutNumber(out, queued);
  }
  out.Put('\n');
  Write(out, "player", state.player);
  Write(out, "enemy", state.enemy);
}

// The turn-start check's hash: word by word rather than through the canonical text, which cost more
// than the copy it replaced. It only compares states within one run, so it may mix pointers (a
// pending skill is its definition).
class ProgressMix {
public:
  void Put(const BattleState::Side& side) {
    const BattleState::Hero& hero = side.hero;
    Put(hero.hero);
    Put(hero.maxLifePoints, hero.currentLifePoints);
    Put(hero.energy, hero.mana);
    Put(hero.manaDefenseEffectAmount, hero.reboundDamage);
    Put(hero.roundsProtected, side.cardsPlayedThisTurn);
    Put(side.iceShardCardsPlayedThisTurn, side.manaSpentThisTurn);
    Put(side.allyCreaturesLostThisTurn, side.darkPactCostPct);
    Put(Flags({side.deckAvailable, side.avatarAvailable, side.turnActive, side.battleFinished,
               side.heroSkillUsedThisRound, side.magmaEruptionArmed, side.summonPending}));
    Put(side.lastCounterSet);
    Put(static_cast<long long>(side.creatures.size()));
    for (const BattleState::Slot& slot : side.creatures) Put(slot);
    Put(side.counter);
    Put(side.spell);
    for (const std::vector<CardRecord>* cards : {&side.hand, &side.deck, &side.graveyard}) {
      Put(static_cast<long long>(cards->size()));
      for (const CardRecord& card : *cards) Put(card, true);
    }
  }
  std::uint64_t hash() const {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint64_t lane : _lanes) hash = Mix(hash, lane);
    return Mix(hash, _count);
  }

private:
  static long long Flags(std::initializer_list<bool> flags) {
    long long bits = 1;
    for (const bool flag : flags) bits = (bits << 1) | (flag ? 1 : 0);
    return bits;
  }
  static std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    const std::uint64_t mixed = hash ^ value;
    return ((mixed << 29) | (mixed >> 35)) * 0x9e3779b97f4a7c15ULL;
  }
  // The words go round four lanes, so that each word waits for the one four before it and not for
  // the one just before (the multiply's latency was most of the cost).
  void Put(long long value) {
    std::uint64_t& lane = _lanes[_count & 3];
    lane = Mix(lane, static_cast<std::uint64_t>(value));
    ++_count;
  }
  // Two values in one word: the state's counts are ints.
  void Put(int first, int second) {
    Put(static_cast<long long>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
                               static_cast<std::uint32_t>(second)));
  }
  // Eight bytes at a time: card names are short, and a general string hash cost more than the rest.
  void Put(const std::string& text) {
    Put(static_cast<long long>(text.size()));
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, sizeof(word));
      Put(static_cast<long long>(word));
    }
    if (at == text.size()) return;
    // The last few bytes one by one, in the order a short copy would lay them.
    std::uint64_t word = 0;
    for (std::size_t i = 0; at + i < text.size(); ++i) {
      word |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[at + i])) << (8 * i);
    }
    Put(static_cast<long long>(word));
  }
  void Put(const BattleState::Slot& slot) {
    Put(static_cast<long long>(slot.reboundDamage));
    Put(slot.card, false);
  }
  // A board card's age moves every turn; a card in hand or in a pile keeps its own.
  void Put(const CardRecord& record, bool withAge) {
    if (!record) {
      Put(-1LL);
      return;
    }
    const CardBattleData& card = *record;
    Put(card.objectName());
    Put(card.level(), card.effectMaterialIndex());
    Put(card.maxHealth(), card.currentHealth());
    Put(card.currentAttackPower(), withAge ? card.turnsAlive() : 0);
    Put(card.turnsToLive(), static_cast<int>(card.skillsToExecute().size()));
    Put(Flags({card.enraged(), card.bloodlustTriggered(), card.freeSkillCost(), card.isSilenced(), card.hasRevived(),
               card.activeSkill1Used(), card.activeSkill2Used(), card.protectedFromSpells(), card.isFrozen(),
               card.defendActive(), card.skillIgnored(), card.adrenalineTriggered()}));
    for (const ActiveSkillSO* skill : card.skillsToExecute()) Put(static_cast<long long>(reinterpret_cast<std::uintptr_t>(skill)));
  }

  std::array<std::uint64_t, 4> _lanes{0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL, 0x9ce484222325cbf2ULL,
                                      0x2325cbf29ce48422ULL};
  // Not a 64-bit word: a lane's store cannot touch it, so it stays in a register.
  std::uint32_t _count = 0;
};

}  // namespace

std::string BattleState::Canonical() const {
  std::string out;
  out.reserve(4096);
  TextSink sink(out);
  Write(sink, *this);
  return out;
}

std::uint64_t BattleState::Hash() const {
  HashSink sink;
  Write(sink, *this);
  return sink.hash();
}

std::uint64_t BattleState::ProgressHash(const Side& player, const Side& enemy) {
  ProgressMix mix;
  mix.Put(player);
  mix.Put(enemy);
  return mix.hash();
}

std::string BattleState::HashText(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace vestrel
