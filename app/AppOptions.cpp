/*
 * Turns the command line into one AppOptions value, or into no value and a message saying what was
 * wrong. Parse goes through the arguments once, left to right, and checks each value by itself as
 * it is read. The rules that need several options at once wait until the loop is done, so the
 * order in which the player types the options does not change their outcome. That last stage fills
 * in the screenshot's frame count, refuses combinations that cannot run together, and derives the
 * window size and the clock address from other options. Names of screens, devices, battle set-ups
 * and duel modes are checked by the classes that own them, and the options keep the text itself.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/HomeScreens.h"
#include "app/WindowBattleRun.h"
#include "app/WindowDuelRun.h"
#include "engine/ui/DeviceProfile.h"

#include "game/utilities/TimeSystem.h"

namespace vestrel {

namespace {

// Reads the whole text as one decimal int and writes out only on success, so a caller's default
// survives a failed parse. A leading minus is read, but spaces and a leading plus are refused, as
// from_chars does not skip them.
bool ParseInt(const std::string& text, int minimum, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error code covers text without digits, empty text and numbers too large for an int; the
  // end pointer covers leftovers. With minimum 1, "30" gives 30, "30s" stops at the s and fails,
  // and "0" fails on the minimum.
  if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return false;
  out = value;
  return true;
}

}  // namespace

// The timeServer member builds its std::string from this bare pointer, so the characters behind it
// must end in a null.
const char* const AppOptions::DEFAULT_TIME_SERVER = TimeSystem::DEFAULT_SERVER_URL.data();

// Returns a string literal, which lives as long as the program and is not to be freed. The
// compiler joins the pieces into one text, so each row has to carry its own line break.
const char* AppOptions::Usage() {
  return "usage: vestrel [--assets DIR] [--data-dir DIR] [--screenshot FILE.png] [--frames N] [--offscreen]\n"
         "               [--size WxH] [--demo] [--cards] [--motion] [--phone] [--walk STEPS] [--time-server URL]\n"
         "               [--device NAME|WxH[:T,B,L,R]] [--widgets] [--buildings SCREEN] [--modes SCREEN]\n"
         "               [--server URL]\n"
         "               [--computer-battle SETUP [--turn-cap N] [--frame-times FILE.csv]] [--seed N]\n"
         "  --assets DIR        asset folder (default: the one the game was built with)\n"
         "  --data-dir DIR      saves and preferences (default: the player's data folder)\n"
         "  --screenshot FILE   render, save the last frame as PNG and quit\n"
         "  --frames N          quit after N frames (with --screenshot: default 30)\n"
         "  --offscreen         draw in memory with the software renderer, no window\n"
         "  --size WxH          window size (default 540x960)\n"
         "  --demo              show the engine demo scene instead of the game\n"
         "  --cards             show the card faces in every display mode (nothing is saved)\n"
         "  --motion            show the battle's card motions and effects (nothing is saved)\n"
         "  --phone             behave as the phone build: only the back key is read\n"
         "  --device D          simulate a device screen: tall-phone, notched-phone, tablet, landscape,\n"
         "                      phone, or WxH with optional insets :top,bottom,left,right (device pixels);\n"
         "                      the window takes its shape unless --size is given\n"
         "  --widgets           show the gallery of the game's shared widgets\n"
         "  --screen NAME       show one home screen: tasks, tasks-weekly, tasks-achievements, benefits, login, sale,\n"
         "                      arena, arena-popup, arena-battle (the arena on --server; the first opponent's\n"
         "                      popup; a scored battle against it, played by the computer, then the result),\n"
         "                      duel, duel-casual, duel-queue, rank-up, new-season (the duel tab and its\n"
         "                      screens on a sample ladder, nothing saved)\n"
         "  --buildings SCREEN  show one building or card screen (forest, mine, garden, market, editor,\n"
         "                      packs, reveal; add :upgrade or :work; heroes, heroes:info, palace, ship,\n"
         "                      collection[:spells|:counters|:filter], deck[:expanded|:backs|:hero]),\n"
         "                      nothing saved\n"
         "  --modes SCREEN      show a battle mode's screen on a sample state, nothing saved: campaign,\n"
         "                      preview, chest, temple, ruins, ruins:closed or ruins:upgrade\n"
         "  --computer-battle S the battle scene with the computer on both sides, at real speed, each\n"
         "                      frame timed; S: default, hero-less, ruins or bot-fight. Ends after the\n"
         "                      result or the turn cap and prints the frame times (without --data-dir\n"
         "                      it plays on a scratch save)\n"
         "  --turn-cap N        the computer battle stops after N turns (default 40)\n"
         "  --maze-walk N       walk N tiles through a maze floor in the window, each frame timed; prints\n"
         "                      the frame times at the end (without --data-dir on a scratch save)\n"
         "  --frame-times FILE  the computer battle's or the maze walk's frame times as CSV\n"
         "  --seed N            seed of the game's random draws\n"
         "  --duel MODE         a realtime duel on --server played by the computer: host (prints the code),\n"
         "                      join:CODE, quick, or play (the duel tab's buttons, pressed by --walk, start it);\n"
         "                      prints the result and the battle's state hash\n"
         "  --duel-turns N      with --duel, the walk waits on the battlefield until N turns have been\n"
         "                      played over the link, each side has played a card and both compared the hash\n"
         "  --tutorial-step P:S once the tutorial runs, play it on by itself to part P's step S (with\n"
         "                      --walk 'Confirm Language,Play Offline,Go Home' a new player's first session)\n"
         "  --walk A,B,...      every 45 frames press the button to scene A, B... ('popup' opens the popup;\n"
         "                      'tap:NAME' taps NAME's middle as a finger would, through whatever lies on it;\n"
         "                      'type:TEXT' types TEXT into the text field tapped before)\n"
         "  --time-server URL   http(s) address the game clock reads the time from (HEAD, Date header)\n"
         "  --server URL        the game's online server (sign-in, cloud save); default: none, offline\n";
}

// The arguments must come without the program's name, since the first entry is already read as an
// option. The error text is written only when the result is empty. An option given twice keeps its
// last value, except --walk, whose steps add up.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  AppOptions options;
  // The time server starts with a default address, so its content cannot tell whether the player
  // chose it; this flag can.
  bool timeServerGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Fetches the value after the current option and moves i onto it, so the loop's own step then
    // passes over it. Whatever comes next is taken, even if it begins with dashes: in "--seed
    // --demo" the text "--demo" is the seed's value and then fails as a number. On null the error
    // is already filled in, so callers just return.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    // Asking for help does not end the parsing, so a mistake in another argument still makes the
    // whole command line fail.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--cards") {
      options.cards = true;
    } else if (arg == "--motion") {
      options.motion = true;
    } else if (arg == "--phone") {
      options.phone = true;
    } else if (arg == "--widgets") {
      options.widgets = true;
    } else if (arg == "--screen") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // The message below repeats the accepted names by hand, so a name added to IsHomeScreenName
      // has to be added there too.
      if (!IsHomeScreenName(*v)) {
        error = "--screen wants tasks, tasks-weekly, tasks-achievements, benefits, login, sale, arena, arena-popup, arena-battle, duel, duel-casual, duel-queue, rank-up, new-season, lobby or lobby-ranked, not '" + *v + "'";
        return std::nullopt;
      }
      options.screen = *v;
    } else if (arg == "--tutorial-step") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      const std::size_t colon = v->find(':');
      // One digit from 1 to 3, a colon, then one or two digits: "1:2" and "3:15" pass, "1:" is too
      // short, "10:2" has its colon in the wrong place and "1:123" is too long. The size is tested
      // first, so reading the first character is valid even for an empty value. Whether the part
      // has such a step is not checked here.
      const bool valid = v->size() >= 3 && colon == 1 && (*v)[0] >= '1' && (*v)[0] <= '3' &&
                         v->find_first_not_of("0123456789", 2) == std::string::npos && v->size() <= 4;
      if (!valid) {
        error = "--tutorial-step wants PART:STEP, like 1:2 (part 1 to 3), not '" + *v + "'";
        return std::nullopt;
      }
      options.tutorialStep = *v;
    } else if (arg == "--modes") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Stored as typed, unlike --screen, so an unknown name passes this stage; the same holds for
      // --buildings.
      options.modes = *v;
    } else if (arg == "--buildings") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.buildings = *v;
    } else if (arg == "--device") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Parsed here only to reject a bad value early. The text is what gets stored, and the window
      // shaping after the loop parses it again, relying on this check.
      if (!engine::DeviceProfile::Parse(*v)) {
        error = "--device wants a device name (tall-phone, tablet, landscape...) or WxH[:top,bottom,left,right], not '" +
                *v + "'";
        return std::nullopt;
      }
      options.device = *v;
    } else if (arg == "--computer-battle") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Only the verdict is used and the set-up's name is kept, since an empty name is how the
      // rest of the options tell that no computer battle was asked for.
      if (!WindowBattleRun::ParseSetUp(*v)) {
        error = "--computer-battle wants default, hero-less, ruins or bot-fight, not '" + *v + "'";
        return std::nullopt;
      }
      options.computerBattle = *v;
    } else if (arg == "--duel") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!WindowDuelRun::Parse(*v)) {
        error = "--duel wants host, quick, play or join:CODE (six letters and digits), not '" + *v + "'";
        return std::nullopt;
      }
      options.duel = *v;
    } else if (arg == "--duel-turns") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // The minimum of 1 keeps 0 free to mean that the option was not given, which the checks
      // after the loop depend on. The steps of --maze-walk work the same way.
      if (!ParseInt(*v, 1, options.duelTurns)) {
        error = "--duel-turns wants a whole number of turns, at least 1, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--maze-walk") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseInt(*v, 1, options.mazeWalk)) {
        error = "--maze-walk wants a whole number of steps, at least 1, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--turn-cap") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseInt(*v, 1, options.turnCap)) {
        error = "--turn-cap wants a whole number of at least 1, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--frame-times") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // An empty path means no CSV, so an empty value is refused instead of quietly dropping the
      // request.
      if (v->empty()) {
        error = "--frame-times wants a file";
        return std::nullopt;
      }
      options.frameTimes = *v;
    } else if (arg == "--seed") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Seeds use the full unsigned 64-bit range, which ParseInt cannot hold. For an unsigned type
      // from_chars takes no minus sign, so "-1" is refused. Zero is a valid seed, because the
      // optional and not the number tells whether one was given.
      std::uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
      if (ec != std::errc() || end != v->data() + v->size()) {
        error = "--seed wants a whole number, not '" + *v + "'";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--walk") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      std::size_t start = 0;
      // Splits at the commas and drops empty steps. For "Home,,popup", 11 characters long, start
      // goes 0, 5, 6 and 12: "Home" is added, the empty piece at 5 is skipped, "popup" is added,
      // and 12 ends the loop. On the last piece comma is set to the size, so start always moves
      // past the end.
      while (start <= v->size()) {
        std::size_t comma = v->find(',', start);
        if (comma == std::string::npos) comma = v->size();
        if (comma > start) options.walk.push_back(v->substr(start, comma - start));
        start = comma + 1;
      }
      // Reached with nothing in the list when the value is empty or holds only commas.
      if (options.walk.empty()) {
        error = "--walk wants steps like Home,Battlefield,popup";
        return std::nullopt;
      }
    } else if (arg == "--offscreen") {
      options.offscreen = true;
    } else if (arg == "--assets") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.assets = *v;
    } else if (arg == "--data-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // An empty folder stands for the player's own data folder, so accepting an empty value would
      // send the saves there.
      if (v->empty()) {
        error = "--data-dir wants a folder";
        return std::nullopt;
      }
      options.dataDir = *v;
    } else if (arg == "--time-server") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Just the scheme is looked at, in lower case; the rest of the address is taken as it
      // stands.
      if (!v->starts_with("http://") && !v->starts_with("https://")) {
        error = "--time-server wants an http:// or https:// address, not '" + *v + "'";
        return std::nullopt;
      }
      options.timeServer = *v;
      timeServerGiven = true;
    } else if (arg == "--server") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // This also keeps out an empty value, which in the options means playing offline.
      if (!v->starts_with("http://") && !v->starts_with("https://")) {
        error = "--server wants an http:// or https:// address, not '" + *v + "'";
        return std::nullopt;
      }
      options.server = *v;
    } else if (arg == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.screenshot = std::filesystem::path(*v);
    } else if (arg == "--frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // At least 1, so that -1 goes on meaning that no count was given.
      if (!ParseInt(*v, 1, options.frames)) {
        error = "--frames wants a whole number of at least 1, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--size") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      auto x = v->find('x');
      // The missing x is tested first, because the substrings below need its position. "540x960"
      // splits into "540" and "960", while "540x" and "1x2x3" fail on their second half. The width
      // is written before the height is read, which does no harm: on failure the options are
      // thrown away. Each side may be at most 8192.
      if (x == std::string::npos || !ParseInt(v->substr(0, x), 1, options.width) ||
          !ParseInt(v->substr(x + 1), 1, options.height) || options.width > 8192 || options.height > 8192) {
        error = "--size wants WIDTHxHEIGHT, like 540x960, not '" + *v + "'";
        return std::nullopt;
      }
      // Typing the default size must still count as a choice, or the device's shape would replace
      // it further down.
      options.sizeGiven = true;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  // The screenshot is taken of the last frame, so a run without an end would not produce one. A
  // count from --frames is kept, whichever option came first.
  if (options.screenshot && options.frames < 0) options.frames = DEFAULT_SCREENSHOT_FRAMES;
  if (!options.computerBattle.empty() && (options.demo || options.cards || options.motion || options.widgets)) {
    error = "--computer-battle plays the battle scene: not with --demo, --cards, --motion or --widgets";
    return std::nullopt;
  }
  // Here and below, a count above 0 or a text that is not empty means that the option was given.
  if (options.duelTurns > 0 && options.duel.empty()) {
    error = "--duel-turns holds the walk of a duel: give --duel as well";
    return std::nullopt;
  }
  if (!options.duel.empty() && options.server.empty()) {
    error = "--duel meets the other player on the game's server: give --server URL";
    return std::nullopt;
  }
  // By now the duel is known to have a server; what is left to rule out is another option that
  // picks its own scene.
  if (!options.duel.empty() && (!options.computerBattle.empty() || options.mazeWalk > 0 || !options.screen.empty())) {
    error = "--duel plays the game's own scenes: not with --computer-battle, --maze-walk or --screen";
    return std::nullopt;
  }
  if (options.mazeWalk > 0 && !options.computerBattle.empty()) {
    error = "--maze-walk and --computer-battle each time their own scene: one at a time";
    return std::nullopt;
  }
  // Must accept either of the two timed runs, as both write to the same CSV option; they have been
  // shown above not to come together.
  if (options.computerBattle.empty() && options.mazeWalk == 0 && !options.frameTimes.empty()) {
    error = "--frame-times goes with --computer-battle or --maze-walk";
    return std::nullopt;
  }
  // An explicit --size wins; the device then no longer shapes the window.
  if (!options.device.empty() && !options.sizeGiven) {
    // The device's shape with its long side at DEVICE_WINDOW_LONG_SIDE.
    const std::optional<engine::DeviceProfile> device = engine::DeviceProfile::Parse(options.device);
    // For a 1080x2400 device the long side is 2400 and the scale 960 / 2400 = 0.4, so the window
    // becomes 432x960. A landscape device gets its 960 in the width. The device can be read
    // without a test, since the loop stored the text only after it had parsed.
    const float longSide = std::max(device->size.x, device->size.y);
    const float scale = static_cast<float>(DEVICE_WINDOW_LONG_SIDE) / longSide;
    // Rounding could take the short side of a very narrow device down to 0: 1x4000 scales to 0.24.
    // The lower limit of 1 keeps the window's sides positive.
    options.width = std::max(1, static_cast<int>(std::lround(device->size.x * scale)));
    options.height = std::max(1, static_cast<int>(std::lround(device->size.y * scale)));
  }
  // The game's own server is also its clock, unless told otherwise.
  if (!options.server.empty() && !timeServerGiven) {
    // Slashes at the end are removed before "/time" is added, so an address typed with one, two or
    // no slashes at its end gives the same result. With --time-server given this block is skipped,
    // wherever that option stood.
    options.timeServer = options.server;
    while (!options.timeServer.empty() && options.timeServer.back() == '/') options.timeServer.pop_back();
    options.timeServer += "/time";
  }
  return options;
}

}  // namespace vestrel
