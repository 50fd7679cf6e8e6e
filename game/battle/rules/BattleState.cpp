#include "game/battle/rules/BattleState.h"

#include <charconv>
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

std::string BattleState::HashText(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace vestrel
