#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/general/ContentLibrary.h"
#include "game/content/ContentReport.h"

namespace engine {
class Resources;
}

namespace vestrel {

// Loads a content tree the way the game does and then checks what loading alone cannot see: that
// the daily sale, the card packs, the new player's start and the default battle find what they
// need, which pictures are still missing (warnings only: art arrives later), and, for the game's
// own content, that every battle rule the code knows is used by some card, skill, hero or trait.
class ContentCheck {
public:
  // A test tree or a partial one holds what its tests need; the shipped game holds every kind.
  enum class Coverage { Optional, EveryKind };

  struct Result {
    std::unique_ptr<ContentLibrary> library;
    ContentReport report;
    // Each kind of definition and how many were loaded, in a fixed order for printing.
    std::vector<std::pair<std::string, std::size_t>> counts;

    bool passed() const { return !report.HasErrors(); }
  };

  static Result Run(const std::filesystem::path& root, Coverage coverage = Coverage::Optional);

  // The checks on a loaded library; each problem goes into the report. Among them: the two target
  // kinds only a counter's reaction can fill (the attacked creatures, the creature that acted) on a
  // skill that runs otherwise, or on a counter whose trigger gives no such creature.
  static void CheckLibrary(const ContentLibrary& library, ContentReport& report);
  // Every combat effect kind, target kind, counter trigger, hero trigger, passive effect and
  // computer target choice that nothing the library reaches uses (the skills of its cards, heroes
  // and own references, the traits of its creatures): one MissingContent error each, naming it.
  // Values that never act (a trigger or trait of None, the two triggers no rule answers) are not
  // asked for: a card holding one would be dead weight in a deck.
  static void CheckCoverage(const ContentLibrary& library, ContentReport& report);
  // Every task kind no task definition uses: one MissingContent error each (part of the coverage).
  static void CheckTaskKinds(const ContentLibrary& library, ContentReport& report);
  // Every picture path the load read (DefinitionReader::PICTURE_FIELDS) that names no file under
  // the root: a warning; one that leaves the root (absolute, "..", a link out): an error.
  static void CheckPictures(const engine::Resources& resources, ContentReport& report);
  // Every text key the load read that the localisation table (CSVLoader::csvFilePath) lacks: an
  // error each. A tree without a table has no texts to check.
  static void CheckTextKeys(const engine::Resources& resources, ContentReport& report);
  static std::vector<std::pair<std::string, std::size_t>> Count(const ContentLibrary& library);
};

}  // namespace vestrel
