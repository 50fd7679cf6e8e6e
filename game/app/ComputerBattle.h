#pragma once

#include <cstdint>
#include <map>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}  // namespace engine

namespace vestrel {

struct BattleRecord;

// A whole battle played headless by the computer on both sides (the player's side through the
// player's own operations), on a jumping clock that keeps every wait at its real duration. Used by
// the battle tests, the battle-sim tool and the benchmark. The asset library must be loaded.
//
// A battle that stands still (nothing pending and nothing changing) or that runs past the turn cap
// stops with a dump of the queues and boards instead of hanging. Every turn, move and the result
// go to an event log, so two runs of one seed can be compared line by line.
class ComputerBattle {
public:
  enum class SetUp {
    Default,   // the start-up battle: the starting hero and deck against the default opponent
    HeroLess,  // the default deck against three of the default opponent's creatures, no hero
    Ruins,     // the ruins: the guardian and two creatures, with the ruins turn limit
    BotFight,  // the starting deck on both sides, the bot with a third hero
    Mixed,     // two random decks of the whole playable set and two random heroes, all from the seed
    Given,     // the battle set-up as the caller left it in CombatSettings
  };

  struct Options {
    std::uint64_t seed = 1;
    SetUp setUp = SetUp::Default;
    int ruinsLevel = 1;
    // Past this many turns (both sides counted) the battle is endless. The computer's give-up ends
    // a battle within about 100 turns of the last new life low, and two heroes of 15 life reach at
    // most 28 new lows before one falls, so a battle that runs past this is a fault, not a slow one.
    int maxTurns = 3000;
    // Frames without a pending wait and without any change before the battle counts as stuck.
    int stuckFrames = 600;
    // A hard cap on the frames of one battle, whatever happens.
    long maxFrames = 2000000;
    bool keepEventLog = true;
    // The battle's event lines and their hash (Result::battleEvents), kept only with the event log.
    bool keepBattleEvents = true;
    // Whether to count what the scene holds when the battle stops (Result::drawnPieces,
    // cardViews, pileObjects): a walk over every component, which a batch timing battles leaves out.
    bool countSceneObjects = true;
    // When given, every choice and action of both computers goes here with the state hash after
    // each action, and the final hash at the end.
    BattleRecord* record = nullptr;
    // When given, the battle plays these choices and actions again instead of deciding (set-up,
    // seed, ruins level and turn cap come from it) and checks the state hash after every action.
    const BattleRecord* replay = nullptr;
  };

  // What a battle (or many, added up) put to work, by name, with how often.
  struct Usage {
    std::map<std::string, int> effectKinds;   // combat effect kinds run on at least one target
    std::map<std::string, int> targetKinds;   // target kinds of the skills that ran
    std::map<std::string, int> heroTriggers;  // hero skills that ran, by their trigger
    std::map<std::string, int> passives;      // traits that stood active on a board creature
    void Add(const Usage& other);
  };

  struct Result {
    std::uint64_t seed = 0;
    // How many times a mode's action ran (victory and defeat together): exactly one when sound.
    int results = 0;
    bool playerWon = false;
    int turns = 0;
    long frames = 0;
    double seconds = 0.0;  // game time the battle took
    // The cards each side played, by name, in order (for the card statistics of many battles).
    std::vector<std::string> playerCardsPlayed;
    std::vector<std::string> enemyCardsPlayed;
    Usage usage;
    std::vector<std::string> eventLog;
    // What the rules reported, one line per battle event in the order raised (kept with the
    // event log), and a 64-bit FNV-1a over those lines, each ended by a newline: equal battles
    // give equal hashes in every build.
    std::vector<std::string> battleEvents;
    std::uint64_t battleEventsHash = 0;
    // The state hash when the battle stopped; and in a replay, how many actions were checked.
    std::uint64_t finalHash = 0;
    std::size_t actionsChecked = 0;
    // Drawn pieces in the battle's scene when it stopped (pictures, texts, card faces, particle
    // systems, effect copies): a headless battle builds none.
    std::size_t drawnPieces = 0;
    // Card views (VestrelCard) in the scene when it stopped, and objects under the four piles: the
    // piles are lists, so the views are the slots' and hand places' permanent ones.
    std::size_t cardViews = 0;
    std::size_t pileObjects = 0;
    // The battle ended by a side's surrender (a computer giving up a board that no longer moves);
    // which side: the loser, !playerWon.
    bool surrendered = false;
    // Broken invariants, or a stuck or endless battle; empty when the battle passed.
    std::vector<std::string> failures;
    std::string dump;
    bool passed() const { return failures.empty() && results == 1; }
  };

  static const char* SetUpName(SetUp setUp);
  // The set-up of a name SetUpName gives (but "given"); false for any other.
  static bool SetUpOf(std::string_view name, SetUp& setUp);
  // Every kind the battle rules act on that the usage lacks, as "family: name", in family order:
  // the combat effect kinds, the target kinds a running skill can have (a skill targeting
  // NoTarget never runs), the acting hero triggers and the traits but None.
  static std::vector<std::string> Unused(const Usage& usage);
  // Sets the battle set-up (CombatSettings) for a set-up kind from the loaded library; false with
  // a message when the library lacks what it needs.
  static bool Prepare(SetUp setUp, std::string* error);
  // Plays one battle from the seed: the set-up, the deck shuffles, the starting side and every
  // computer choice draw from it.
  static Result Play(engine::Resources& resources, const Options& options);
};

}  // namespace vestrel
