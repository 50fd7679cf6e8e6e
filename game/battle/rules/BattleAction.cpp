/*
 * Turns a battle action into one line of words and back. Both directions use the same word table,
 * so a kind needs its entry there to be written and read. The kind also decides how many numbers
 * follow the side and the word, and the switches in Text and Parse must agree on that count for a
 * written line to be read again.
 */
#include "game/battle/rules/BattleAction.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace vestrel {

namespace {

constexpr std::array<std::pair<BattleAction::Kind, std::string_view>, 10> KIND_WORDS{{
    {BattleAction::Kind::PlayCard, "play"},
    {BattleAction::Kind::UseSkill, "skill"},
    {BattleAction::Kind::ChooseTarget, "target"},
    {BattleAction::Kind::Draw, "draw"},
    {BattleAction::Kind::EndTurn, "end-turn"},
    {BattleAction::Kind::DestroyCounter, "destroy-counter"},
    {BattleAction::Kind::ChooseGraveyard, "graveyard"},
    {BattleAction::Kind::RuinsFlip, "ruins-flip"},
    {BattleAction::Kind::Surrender, "surrender"},
    {BattleAction::Kind::TimeLimit, "time-limit"},
}};

// Splits at spaces only; a run of spaces counts as one, and leading or trailing ones add no empty
// word.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// The whole word must be a number that fits an int: "-1" passes, while "2x", "+2" and an empty
// word fail.
bool Number(std::string_view word, int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

}  // namespace

std::string BattleAction::Text() const {
  std::string_view word = "?";
  for (const auto& [k, w] : KIND_WORDS) {
    if (k == kind) word = w;
  }
  const char* side = player ? "player" : "enemy";
  switch (kind) {
    case Kind::PlayCard: return fmt::format("{} {} {} {}", side, word, index, slot);
    case Kind::UseSkill:
    case Kind::ChooseTarget: return fmt::format("{} {} {} {}", side, word, index, flag ? 1 : 0);
    case Kind::ChooseGraveyard: return fmt::format("{} {} {}", side, word, index);
    default: return fmt::format("{} {}", side, word);
  }
}

std::optional<BattleAction> BattleAction::Parse(std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() < 2 || (words[0] != "player" && words[0] != "enemy")) return std::nullopt;
  // Fields the line doesn't carry keep their defaults, the same values the factory functions fill
  // in, so a line written from such an action parses to an equal one.
  BattleAction action;
  action.player = words[0] == "player";
  bool known = false;
  for (const auto& [k, w] : KIND_WORDS) {
    if (w == words[1]) {
      action.kind = k;
      known = true;
    }
  }
  if (!known) return std::nullopt;
  std::size_t numbers = 0;
  switch (action.kind) {
    case Kind::PlayCard:
    case Kind::UseSkill:
    case Kind::ChooseTarget: numbers = 2; break;
    case Kind::ChooseGraveyard: numbers = 1; break;
    default: break;
  }
  // The count must match exactly: "player play 2 1" has 2 + 2 words and "player end-turn" 2 + 0.
  // Whether an index fits the battle is not decided here.
  if (words.size() != 2 + numbers) return std::nullopt;
  if (numbers >= 1 && !Number(words[2], action.index)) return std::nullopt;
  if (numbers == 2) {
    int second = 0;
    if (!Number(words[3], second)) return std::nullopt;
    if (action.kind == Kind::PlayCard) {
      action.slot = second;
    } else if (second == 0 || second == 1) {
      action.flag = second == 1;
    } else {
      return std::nullopt;
    }
  }
  return action;
}

}  // namespace vestrel
