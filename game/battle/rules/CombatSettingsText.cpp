/*
 * Turns a battle set-up into key and value pairs and back, driven by four tables that tie each key
 * to a member of CombatSettingsValues. Lines walks the tables and writes; Read matches each key
 * against the same tables, fills a local set-up and hands it over only once everything has passed,
 * so a failed read leaves the caller's values as they were. Heroes and cards travel by name, and
 * Read needs the asset library loaded to find them again.
 */
#include "game/battle/rules/CombatSettingsText.h"

#include <array>
#include <charconv>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"

namespace vestrel {

namespace {

using Values = CombatSettingsValues;

// Stands in for the name of a null hero, so the key is still written and Read can tell a battle
// without that hero from a missing line.
constexpr std::string_view NO_HERO = "-";

// Both bounds are inclusive and only Read checks them; Lines writes whatever the set-up holds. A
// null member marks a field that is an enumeration or a bool and so can't be reached through a
// pointer to an int member.
struct Whole {
  const char* key;
  int Values::*member;
  int lowest;
  int highest;
};

// The numbers, the enumerations (by their value) and the flag, in the order written.
constexpr std::array<Whole, 21> WHOLES{{
    {"game-mode", nullptr, 0, static_cast<int>(GameMode::BotFight)},
    {"win-condition", nullptr, 0, static_cast<int>(WinCondition::DefeatAllCreatures)},
    {"background", nullptr, 0, static_cast<int>(BackgroundType::Volcanic)},
    {"player-starts-turn", nullptr, 0, 1},
    {"max-player-life", &Values::maxPlayerHeroLifePoints, 0, 1 << 20},
    {"max-enemy-life", &Values::maxEnemyHeroLifePoints, 0, 1 << 20},
    {"starting-energy", &Values::startingEnergy, 0, 1 << 20},
    {"starting-mana", &Values::startingMana, 0, 1 << 20},
    {"max-energy", &Values::maxEnergy, 0, 1 << 20},
    {"max-mana", &Values::maxMana, 0, 1 << 20},
    {"draw-energy-cost", &Values::drawEnergyCost, 0, 1 << 20},
    {"creature-skill-cost", &Values::creatureSkillCost, 0, 1 << 20},
    {"energy-first-turn", &Values::energyRestorationFirstTurn, 0, 1 << 20},
    {"energy-second-turn", &Values::energyRestorationSecondTurn, 0, 1 << 20},
    {"energy-per-turn", &Values::energyRestoration, 0, 1 << 20},
    {"mana-first-turn", &Values::manaRestorationFirstTurn, 0, 1 << 20},
    {"mana-second-turn", &Values::manaRestorationSecondTurn, 0, 1 << 20},
    {"mana-per-turn", &Values::manaRestoration, 0, 1 << 20},
    {"energy-on-hit", &Values::energyRestoredOnHit, 0, 1 << 20},
    {"starting-cards", &Values::startingCardsAmount, 0, 1 << 20},
    {"max-cards-in-hand", &Values::maxCardsInHand, 0, 1 << 20},
}};

// Read doesn't insist on these keys: a text that is not given stays empty.
struct Text {
  const char* key;
  std::string Values::*member;
};
constexpr std::array<Text, 4> TEXTS{{
    {"player-backside", &Values::playerBacksideSprite},
    {"enemy-backside", &Values::enemyBacksideSprite},
    {"this-player-name", &Values::thisPlayerName},
    {"other-player-name", &Values::otherPlayerName},
}};

struct Hero {
  const char* key;
  const HeroSO* Values::*member;
};
constexpr std::array<Hero, 2> HEROES{{{"player-hero", &Values::playerHero}, {"enemy-hero", &Values::enemyHero}}};

// The one kind of key that may repeat: each line adds one card, and the order of the lines becomes
// the order of the list.
struct Cards {
  const char* key;
  Values::CardList Values::*member;
};
constexpr std::array<Cards, 2> CARDS{{{"player-card", &Values::playerCards}, {"enemy-card", &Values::enemyCards}}};

// The first four cases have to match the first four rows of WHOLES, here and in SetWhole: the
// default branch would go through a null member pointer for them.
int WholeOf(const Values& values, std::size_t index) {
  switch (index) {
    case 0: return static_cast<int>(values.gameMode);
    case 1: return static_cast<int>(values.winCondition);
    case 2: return static_cast<int>(values.backgroundType);
    case 3: return values.playerStartsTurn ? 1 : 0;
    default: return values.*WHOLES[index].member;
  }
}

// The casts take value as it comes, so the caller has to hold it to the row's range first, as Read
// does.
void SetWhole(Values& values, std::size_t index, int value) {
  switch (index) {
    case 0: values.gameMode = static_cast<GameMode>(value); break;
    case 1: values.winCondition = static_cast<WinCondition>(value); break;
    case 2: values.backgroundType = static_cast<BackgroundType>(value); break;
    case 3: values.playerStartsTurn = value == 1; break;
    default: values.*WHOLES[index].member = value; break;
  }
}

// The whole word has to be the number: "12x" is refused, and so are an empty word, a leading plus
// or space and a value too large for int. For "12x" value already holds 12 when false comes back,
// so it counts only on true.
bool Number(std::string_view word, int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size() && !word.empty();
}

// "NAME LEVEL EFFECT": the card's definition by name, its level and its effect material (-1 none).
bool ReadCard(std::string_view text, CardData& card) {
  // Split from the right, because a name may contain spaces: "Fire Drake 3 -1" gives effect -1,
  // level 3 and the name "Fire Drake". A space at position 0 would leave the name empty or make
  // second - 1 wrap round.
  const std::size_t second = text.rfind(' ');
  if (second == std::string_view::npos || second == 0) return false;
  const std::size_t first = text.rfind(' ', second - 1);
  if (first == std::string_view::npos || first == 0) return false;
  int level = 0;
  int effect = 0;
  if (!Number(text.substr(first + 1, second - first - 1), level) || !Number(text.substr(second + 1), effect)) return false;
  if (level < 1 || effect < -1) return false;
  card = CardData(std::string(text.substr(0, first)), level, effect);
  return true;
}

}  // namespace

std::vector<CombatSettingsText::Line> CombatSettingsText::Lines(const Values& values) {
  std::vector<Line> lines;
  for (std::size_t i = 0; i < WHOLES.size(); ++i) lines.emplace_back(WHOLES[i].key, std::to_string(WholeOf(values, i)));
  for (const Hero& hero : HEROES) {
    const HeroSO* definition = values.*hero.member;
    lines.emplace_back(hero.key, definition != nullptr ? definition->objectName() : std::string(NO_HERO));
  }
  for (const Text& text : TEXTS) lines.emplace_back(text.key, values.*text.member);
  for (const Cards& cards : CARDS) {
    const Values::CardList& list = values.*cards.member;
    // A null list and an empty one look the same in the lines: neither writes anything.
    if (!list) continue;
    for (const CardData& card : *list) {
      lines.emplace_back(cards.key, fmt::format("{} {} {}", card.objectName(), card.level(), card.effectMaterialIndex()));
    }
  }
  return lines;
}

bool CombatSettingsText::Read(const std::vector<Line>& lines, Values& values, std::string* error) {
  const auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  Values read;
  // Fresh lists, so that the cards read never land in a list somebody else shares, and so that the
  // push_back and empty calls below have a list to work on.
  for (const Cards& cards : CARDS) read.*cards.member = std::make_shared<std::vector<CardData>>();
  // The views point at the tables' string literals and not at the caller's lines.
  std::set<std::string_view> seen;
  for (const auto& [key, value] : lines) {
    const auto once = [&seen](const char* name) { return seen.insert(name).second; };
    bool known = false;
    for (std::size_t i = 0; i < WHOLES.size() && !known; ++i) {
      if (key != WHOLES[i].key) continue;
      known = true;
      int number = 0;
      // Checked before SetWhole casts the number to an enumeration; a flag of 2 stops here too.
      if (!Number(value, number) || number < WHOLES[i].lowest || number > WHOLES[i].highest) {
        return fail(fmt::format("\"{}\" is not a {} from {} to {}", value, key, WHOLES[i].lowest, WHOLES[i].highest));
      }
      if (!once(WHOLES[i].key)) return fail(fmt::format("{} given twice", key));
      SetWhole(read, i, number);
    }
    for (const Hero& hero : HEROES) {
      if (known || key != hero.key) continue;
      known = true;
      // Marked as given before the no-hero value skips the look-up, so "-" still passes the check
      // for missing heroes after the loop.
      if (!once(hero.key)) return fail(fmt::format("{} given twice", key));
      if (value == NO_HERO) continue;
      read.*hero.member = SOLibrary::GetHeroSO(value);
      if (read.*hero.member == nullptr) return fail(fmt::format("{} \"{}\" is not in the asset library", key, value));
    }
    for (const Text& text : TEXTS) {
      if (known || key != text.key) continue;
      known = true;
      if (!once(text.key)) return fail(fmt::format("{} given twice", key));
      read.*text.member = value;
    }
    for (const Cards& cards : CARDS) {
      if (known || key != cards.key) continue;
      known = true;
      CardData card;
      if (!ReadCard(value, card)) return fail(fmt::format("{} \"{}\" is not a name, a level and an effect", key, value));
      // ReadCard judges only the shape of the text; a name the library doesn't know shows up here,
      // as a card without definition.
      if (card.cardSO() == nullptr) {
        return fail(fmt::format("{} \"{}\" is not in the asset library", key, card.objectName()));
      }
      (read.*cards.member)->push_back(std::move(card));
    }
    if (!known) return fail(fmt::format("an unknown set-up value \"{}\"", key));
  }
  for (std::size_t i = 0; i < WHOLES.size(); ++i) {
    if (seen.count(WHOLES[i].key) == 0) return fail(fmt::format("the set-up has no {}", WHOLES[i].key));
  }
  for (const Hero& hero : HEROES) {
    if (seen.count(hero.key) == 0) return fail(fmt::format("the set-up has no {}", hero.key));
  }
  // Card keys are not kept in seen, as they may repeat, so the lists themselves tell: each side
  // needs at least one card.
  for (const Cards& cards : CARDS) {
    if ((read.*cards.member)->empty()) return fail(fmt::format("the set-up has no {}", cards.key));
  }
  values = std::move(read);
  return true;
}

}  // namespace vestrel
