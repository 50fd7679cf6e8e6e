#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vestrel {

// Command line of the desktop game.
struct AppOptions {
  static constexpr int DEFAULT_SCREENSHOT_FRAMES = 30;

  std::filesystem::path assets;            // asset root; empty: the built-in default
  std::filesystem::path dataDir;           // saves and preferences; empty: the player's data folder
  std::optional<std::filesystem::path> screenshot;  // save the last frame here, then quit
  int frames = -1;                         // frames to run; -1 runs until closed
  bool offscreen = false;                  // software rendering into memory, no window
  int width = 540;
  int height = 960;
  bool help = false;
  bool demo = false;                       // the engine demo scene instead of the game
  bool cards = false;                      // the card faces scene instead of the game
  bool motion = false;                     // the card motions and effects scene instead of the game
  bool phone = false;                      // behave as the phone build (back key only)
  // A simulated device screen ("tall-phone", "tablet", "landscape", "WxH[:top,bottom,left,right]"):
  // the UI takes its safe area from it, and without --size the window takes its shape.
  std::string device;
  bool sizeGiven = false;
  // The gallery of the game's shared widgets instead of the game.
  bool widgets = false;
  // One home-hub screen on the player's save instead of the game ("tasks", "tasks-weekly",
  // "tasks-achievements", "benefits", "login", "sale"); empty: the game as usual.
  std::string screen;
  // One building or card screen on the player's save, nothing saved: forest, mine, garden,
  // market, editor or reveal, optionally ":upgrade" (the upgrade tab) or ":work" (a sample state).
  std::string buildings;
  // A battle mode's screen on a sample state, nothing saved: "campaign", "preview", "chest",
  // "temple", "ruins", "ruins:closed", "ruins:upgrade"; empty: the game as usual.
  std::string modes;
  // Once the tutorial runs, it is played on by itself up to one step ("PART:STEP", part 1 to 3)
  // and left there; the game starts as usual. Empty: nothing is played.
  std::string tutorialStep;
  // A battle with the computer on both sides, in the window, timed frame by frame: the set-up's
  // name ("default", "hero-less", "ruins", "bot-fight"); empty: the game as usual.
  std::string computerBattle;
  // --duel host|quick|join:CODE: a realtime duel on --server, arranged and played by the computer.
  std::string duel;
  // --duel-turns N: with --duel, the walk waits on the battlefield until N turns have been played
  // over the link (each side playing a card) and their state hash compared; 0: no wait.
  int duelTurns = 0;
  static constexpr int DEFAULT_TURN_CAP = 40;
  int turnCap = DEFAULT_TURN_CAP;
  // A walk of this many tiles through a maze floor in the window, timed frame by frame; 0: none.
  int mazeWalk = 0;
  // The computer battle's or the maze walk's frame times as CSV; empty: none.
  std::filesystem::path frameTimes;
  // Seeds the game's shared random source (the set-up, shuffles, the computer's choices).
  std::optional<std::uint64_t> seed;
  // Long side of a window shaped after --device.
  static constexpr int DEVICE_WINDOW_LONG_SIDE = 960;
  // Where the game clock asks for the time (HTTP HEAD); tests and scripts pass a loopback address.
  std::string timeServer = DEFAULT_TIME_SERVER;
  static const char* const DEFAULT_TIME_SERVER;
  // The game's online server (sign-in, cloud save, database); empty: offline, with the cloud copy
  // kept in a folder of the data folder.
  std::string server;
  // Scripted walk: every WALK_STEP_FRAMES frames the next step clicks "Go <scene>" in the active
  // scene, or opens the popup for "popup".
  std::vector<std::string> walk;
  static constexpr int WALK_STEP_FRAMES = 45;

  // None (with the reason in error) for a malformed command line.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();

  // The log file: in the logs folder of --data-dir, else of the player's data folder.
  std::filesystem::path LogFile(const std::filesystem::path& playerDataFolder) const {
    return (dataDir.empty() ? playerDataFolder : dataDir) / "logs" / "vestrel.log";
  }
};

}  // namespace vestrel
