// Generates maze floors headless and checks each against the generator's rules.
//   maze-gen [--seed S] [--floor F] [--count N] [--level L] [--json] [--assets DIR]
// Floor i (0-based) is drawn from seed S + i. One line per floor (seed, size, rooms, holes, finds,
// passes, and every broken rule), then "N passed, M failed"; exits 1 on a failure. With --json
// each line is instead the saved run as the save holds it (the floor's records in the saved order).

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/content/FieldList.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/mictlan/MazeFloorCheck.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/saving/data/MictlanData.h"
#include "game/utilities/RandomSource.h"

namespace {

// Accepts the text only if the whole of it is a number that fits T: "12" passes, while "", "12x",
// "+5" and a value too large are refused. A refused text can still have changed the value ("12x"
// leaves 12), so callers must stop on false.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int Usage(const char* name) {
  fmt::print(stderr, "usage: {} [--seed S] [--floor F] [--count N] [--level L] [--json] [--assets DIR]\n", name);
  // Exit code 2 means that the tool could not run, which keeps it apart from 1, a floor that
  // failed its check.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vestrel;
  std::uint64_t seed = 1;
  int floor = 1;
  int count = 1;
  int level = 1;
  bool json = false;
  std::filesystem::path root = VESTREL_ASSETS_DIR;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An option given last without its value matches no branch below and ends in the usage text.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--json") {
      json = true;
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(args[++i], seed)) return Usage(argv[0]);
    } else if (arg == "--floor" && hasValue) {
      if (!ParseNumber(args[++i], floor) || floor < 1) return Usage(argv[0]);
    } else if (arg == "--count" && hasValue) {
      // A count of 0 is allowed: no floor is drawn, and the result is "0 passed, 0 failed" with
      // exit code 0.
      if (!ParseNumber(args[++i], count) || count < 0) return Usage(argv[0]);
    } else if (arg == "--level" && hasValue) {
      if (!ParseNumber(args[++i], level) || level < 1 || level > MictlanSettingsSO::LEVELS) return Usage(argv[0]);
    } else if (arg == "--assets" && hasValue) {
      root = std::string(args[++i]);
    } else {
      return Usage(argv[0]);
    }
  }
  std::error_code ec;
  // With the error code overload a missing or unreadable path gives false instead of throwing.
  if (!std::filesystem::is_directory(root, ec)) {
    fmt::print(stderr, "maze-gen: {} is not a folder\n", root.string());
    return 2;
  }
  engine::Log::Init(spdlog::level::err);
  engine::Resources resources(root.string());
  if (!SOLibrary::Initialize(resources)) {
    fmt::print(stderr, "maze-gen: the asset library under {} did not load\n", root.string());
    return 2;
  }
  const MictlanSettingsSO* settings = SOLibrary::mictlanSettings();
  if (settings == nullptr) {
    fmt::print(stderr, "maze-gen: the library has no maze settings\n");
    return 2;
  }

  int passed = 0;
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    // Seed 5 with count 3 draws from 5, 6 and 7. The run, the generator and the random source are
    // new for each floor, so a failing one can be drawn alone from its printed seed with the same
    // floor and level. The sum is unsigned and wraps past the largest seed.
    const std::uint64_t floorSeed = seed + static_cast<std::uint64_t>(i);
    RandomSource random(floorSeed);
    MictlanData run;
    run.SetStartingFloor(floor - 1);
    MazeGenerator generator;
    const MazeGenerator::Inputs inputs{settings, level, &random};
    const bool generated = generator.Generate(run, true, inputs);
    std::vector<std::string> problems;
    if (!generated) {
      problems.emplace_back("no floor could be drawn");
    } else {
      problems = CheckMazeFloor(generator, run, *settings);
      // The stored floor must come back tile for tile, drawing nothing.
      MazeGenerator again;
      RandomSource untouched(floorSeed);
      // The number is drawn from a copy, so the source itself does not move. After the load its
      // next number must equal this one; a draw made while loading would have shifted the
      // sequence.
      const std::uint32_t before = RandomSource(untouched).NextUInt();
      const MazeGenerator::Inputs reloadInputs{settings, level, &untouched};
      if (!again.LoadProgress(run, reloadInputs) || untouched.NextUInt() != before) {
        problems.emplace_back("the saved floor did not load without drawing");
      } else {
        for (int x = 0; x < again.width(); ++x) {
          for (int y = 0; y < again.height(); ++y) {
            const MazeTile& a = *generator.At(x, y);
            const MazeTile& b = *again.At(x, y);
            // Each tile that differs adds its own problem, so one bad load can list many.
            if (a.tileSprite() != b.tileSprite() || a.prop() != b.prop() || a.lightActive() != b.lightActive() ||
                a.backgroundShown() != b.backgroundShown()) {
              problems.push_back(fmt::format("tile ({}, {}) looks different after loading", x, y));
            }
          }
        }
      }
    }
    // A floor counts once, however many problems it has: three differing tiles are one failure.
    problems.empty() ? ++passed : ++failed;
    if (json) {
      // Here the problems and the totals are not printed, which leaves standard output with just
      // the runs; a failure shows in the exit code alone.
      fmt::print("{}\n", FieldList::WriteText(run, -1));
      continue;
    }
    int finds = 0;
    for (const MazeTile& tile : generator.tiles()) {
      // A tile counts once even if it holds several things, so this is the number of tiles with a
      // find, not of finds.
      finds += (tile.HasItem() || tile.HasChest() || tile.HasEnemy() || tile.HasTrap()) ? 1 : 0;
    }
    fmt::print("seed {} floor {} size {}x{} rooms {} removed {} holes {}+{} finds {} passes {} {}\n", floorSeed,
               run.currentFloor(), generator.width(), generator.height(), generator.roomsPlaced(),
               generator.roomsRemoved(), generator.abysses1x1Drawn(), generator.abysses2x2Drawn(), finds,
               generator.passes(), problems.empty() ? "ok" : "FAILED");
    for (const std::string& problem : problems) fmt::print("  {}\n", problem);
  }
  if (!json) fmt::print("{} passed, {} failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
