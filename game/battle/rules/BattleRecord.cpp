/*
 * Writes a battle's record as lines of text, reads such text back, and steps through a record
 * while the battle is played again. Each line is a key followed by its values, and a record runs
 * from its header line to "end", so several can follow one another in one text. During a replay,
 * Next hands out the entries in order and HashDiffers notes a differing state; whichever finds the
 * first mismatch stores its message, which then stops further entries and keeps later messages
 * out.
 */
#include "game/battle/rules/BattleRecord.h"

#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include "game/battle/rules/BattleState.h"

namespace vestrel {

namespace {

constexpr std::string_view HEADER = "battle-record 1";

const char* SideWord(bool player) { return player ? "player" : "enemy"; }

// The base applies to hashes, read as base 16 without a "0x" prefix. An unsigned target refuses a
// minus sign, and a value too large for its type fails.
template <class T>
bool Number(std::string_view word, T& value, int base = 10) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return error == std::errc() && end == word.data() + word.size() && !word.empty();
}

// Splits off the first word; the rest keeps its inner spaces.
std::string_view Take(std::string_view& text) {
  // Without a space the whole text is the word and the rest becomes empty. Only one space is
  // removed, so "a  b" leaves " b".
  const std::size_t space = text.find(' ');
  std::string_view word = text.substr(0, space);
  text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  return word;
}

bool Side(std::string_view word, bool& player) {
  if (word != "player" && word != "enemy") return false;
  player = word == "player";
  return true;
}

}  // namespace

std::string BattleRecord::Text() const {
  std::string out = fmt::format("{}\nsetup {}\nseed {}\nruins-level {}\nmax-turns {}\n", HEADER, setUp, seed, ruinsLevel,
                                maxTurns);
  // An empty value is written without a trailing space; reading "given KEY" gives the empty value
  // back.
  for (const auto& [key, value] : given) out += value.empty() ? fmt::format("given {}\n", key) : fmt::format("given {} {}\n", key, value);
  for (const Entry& entry : entries) {
    if (entry.type == Entry::Type::Choice) {
      // "-" stands for no chosen move, since the reader refuses a choice line with nothing after
      // the draw count.
      out += fmt::format("choice {} {} {}\n", SideWord(entry.player), entry.draws, entry.label.empty() ? "-" : entry.label);
    } else {
      // The action goes last because its text holds spaces: the reader takes the four single words
      // before it and hands all that remains to BattleAction::Parse.
      out += fmt::format("action {} {} {} {} {}\n", SideWord(entry.player), entry.draws, entry.taken ? 1 : 0,
                         BattleState::HashText(entry.hash), entry.action ? entry.action->Text() : std::string("dropped"));
    }
  }
  out += fmt::format("final {}\nend\n", BattleState::HashText(finalHash));
  return out;
}

std::optional<std::vector<BattleRecord>> BattleRecord::ParseAll(const std::string& text, std::string* error) {
  std::vector<BattleRecord> records;
  std::optional<BattleRecord> current;
  int lineNumber = 0;
  const auto fail = [&](std::string_view why) {
    if (error) *error = fmt::format("line {}: {}", lineNumber, why);
    return std::nullopt;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    // A last line without a newline ends at the text's size; the position then passes the size and
    // the loop stops.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++lineNumber;
    // Dropped before the empty check, so a blank line with a Windows line ending is skipped too.
    // Skipped lines still count in the line number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!current) {
      if (line != HEADER) return fail("a record starts with \"battle-record 1\"");
      current.emplace();
      continue;
    }
    std::string_view rest = line;
    const std::string_view key = Take(rest);
    // The settings may come in any order; one left out keeps the default from BattleRecord, and a
    // repeated one takes its last value.
    if (key == "setup") {
      current->setUp = std::string(rest);
    } else if (key == "seed") {
      if (!Number(rest, current->seed)) return fail("a bad seed");
    } else if (key == "ruins-level") {
      if (!Number(rest, current->ruinsLevel)) return fail("a bad ruins level");
    } else if (key == "max-turns") {
      if (!Number(rest, current->maxTurns)) return fail("a bad turn cap");
    } else if (key == "given") {
      const std::string_view name = Take(rest);
      if (name.empty()) return fail("a set-up value without its name");
      current->given.emplace_back(std::string(name), std::string(rest));
    } else if (key == "choice" || key == "action") {
      Entry entry;
      entry.type = key == "choice" ? Entry::Type::Choice : Entry::Type::Action;
      // The order of the two checks matters: each Take removes a word from the rest, so the side
      // must be read before the draw count.
      if (!Side(Take(rest), entry.player) || !Number(Take(rest), entry.draws)) return fail("a bad side or draw count");
      if (entry.type == Entry::Type::Choice) {
        if (rest.empty()) return fail("a choice without a label");
        if (rest != "-") entry.label = std::string(rest);
      } else {
        const std::string_view taken = Take(rest);
        if ((taken != "0" && taken != "1") || !Number(Take(rest), entry.hash, 16)) return fail("a bad outcome or hash");
        entry.taken = taken == "1";
        if (rest != "dropped") {
          entry.action = BattleAction::Parse(rest);
          if (!entry.action) return fail("an action that is none");
        }
      }
      current->entries.push_back(std::move(entry));
    } else if (key == "final") {
      if (!Number(rest, current->finalHash, 16)) return fail("a bad final hash");
    } else if (key == "end") {
      records.push_back(std::move(*current));
      // Moving the record out leaves the optional filled, so it is reset here; the next line that
      // isn't blank must then be a header.
      current.reset();
    } else {
      return fail(fmt::format("an unknown line \"{}\"", key));
    }
  }
  // A failure anywhere gives up the records already read as well. Text with no records at all is
  // no failure and gives an empty list.
  if (current) return fail("the last record has no \"end\"");
  return records;
}

// The position moves on only when the entry matches, so after a divergence it still points at the
// entry that didn't fit. The pointer returned leads into the record, which must outlive its use.
const BattleRecord::Entry* BattleReplay::Next(BattleRecord::Entry::Type type, bool player, const char* what) {
  if (diverged()) return nullptr;
  if (_next >= _record->entries.size()) {
    _failure = fmt::format("the record ended before the {} of the {} side", what, SideWord(player));
    return nullptr;
  }
  const BattleRecord::Entry& entry = _record->entries[_next];
  if (entry.type != type || entry.player != player) {
    // Messages count entries from 1, so position 0 is reported as entry 1.
    _failure = fmt::format("entry {}: the battle asked the {} side for its {}", _next + 1, SideWord(player), what);
    return nullptr;
  }
  ++_next;
  if (type == BattleRecord::Entry::Type::Action) ++_actionsChecked;
  return &entry;
}

void BattleReplay::HashDiffers(const BattleRecord::Entry& entry, std::uint64_t hash) {
  if (diverged()) return;
  // The index comes from the entry's address, so the caller must pass the reference obtained from
  // Next, not a copy. The third entry gives index 2 and is reported as entry 3.
  const std::size_t index = static_cast<std::size_t>(&entry - _record->entries.data());
  _failure = fmt::format("entry {} ({}): state hash {} where the record has {}", index + 1,
                         entry.action ? entry.action->Text() : std::string("dropped"), BattleState::HashText(hash),
                         BattleState::HashText(entry.hash));
}

}  // namespace vestrel
