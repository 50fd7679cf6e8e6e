#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "game/content/ContentReport.h"
#include "game/general/ContentCheck.h"
#include "game/items/ItemSO.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {
namespace {

namespace fs = std::filesystem;

// The issues of the report about one asset (or path), each as "message [kind]".
std::vector<std::string> About(const ContentReport& report, const std::string& asset) {
  std::vector<std::string> found;
  for (const auto& issue : report.issues()) {
    if (issue.asset == asset) {
      found.push_back(issue.ToString());
    }
  }
  return found;
}

bool Mentions(const std::vector<std::string>& issues, const std::string& text) {
  return std::any_of(issues.begin(), issues.end(), [&](const std::string& i) { return i.find(text) != std::string::npos; });
}

// Bad files are reported one by one; everything else still loads.
TEST(ContentFaults, BadFilesAreReportedAndTheRestLoads) {
  ScratchContent content("faults");
  const fs::path creatures = content / "Cards/Creatures";
  std::ofstream(creatures / "Deep.json") << std::string(20000, '[') << std::string(20000, ']');
  std::ofstream(creatures / "Broken.json") << "{\n  \"_rarity\": 1,\n  \"_artwork\" \"x\"\n}\n";
  fs::create_symlink("Loop.json", creatures / "Loop.json");
  ASSERT_EQ(::mkfifo((creatures / "Pipe.json").c_str(), 0600), 0);
  fs::create_directories(creatures / "Folder.json");
  fs::copy_file(creatures / "JaguarWarrior.json", creatures / "Loud.JSON");
  fs::copy_file(creatures / "JaguarWarrior.json", creatures / std::string("Bad\xff\xfeName.json"));

  const auto result = ContentCheck::Run(content.root());
  const auto& report = result.report;
  EXPECT_TRUE(Mentions(About(report, "Cards/Creatures/Deep"), "line 1, column 65: nested deeper than 64 levels"));
  EXPECT_TRUE(Mentions(About(report, "Cards/Creatures/Broken"), "line 3, column"));
  EXPECT_TRUE(Mentions(About(report, "Cards/Creatures/Loop.json"), "a link that loops"));
  EXPECT_TRUE(Mentions(About(report, "Cards/Creatures/Pipe.json"), "not a regular file"));
  EXPECT_TRUE(Mentions(About(report, "Cards/Creatures/Folder.json"), "a folder named like a file"));
  EXPECT_TRUE(Mentions(About(report, "Cards/Creatures/Loud.JSON"), "the extension must be written .json"));
  EXPECT_TRUE(Mentions(About(report, std::string("Cards/Creatures/Bad\xff\xfeName.json")), "not valid UTF-8"));
  // The good cards are all there.
  EXPECT_NE(result.library->FindCard("JaguarWarrior"), nullptr);
  EXPECT_NE(result.library->FindCard("StoneGolem"), nullptr);
}

TEST(ContentFaults, AnUnreadableFolderIsReportedAndTheRestLoads) {
  ScratchContent content("unreadable");
  const fs::path locked = content / "Cards/Creatures/Locked";
  fs::create_directories(locked);
  fs::copy_file(content / "Cards/Creatures/EagleScout.json", locked / "Hidden.json");
  fs::permissions(locked, fs::perms::none);
  std::error_code ec;
  if (fs::directory_iterator(locked, ec); !ec) {
    fs::permissions(locked, fs::perms::owner_all);
    GTEST_SKIP() << "the folder stays readable for this user (root)";
  }
  const auto result = ContentCheck::Run(content.root());
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_TRUE(Mentions(About(result.report, "Cards/Creatures/Locked"), "cannot be read"));
  EXPECT_NE(result.library->FindCard("JaguarWarrior"), nullptr);
}

TEST(ContentFaults, NumbersBeyondAFloatAreRefused) {
  ScratchContent content("huge");
  const fs::path gold = content / "Items/In Build/Gold.json";
  std::ifstream in(gold);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = text.find("\"_weightedChance\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find(',', at) - at, "\"_weightedChance\": 1e300");
  std::ofstream(gold) << text;
  const auto result = ContentCheck::Run(content.root());
  EXPECT_TRUE(Mentions(About(result.report, "Items/In Build/Gold"), "_weightedChance"));
  const ItemSO* item = result.library->FindItem("Gold");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(std::isfinite(item->weightedChance()));
}

TEST(ContentFaults, APictureLinkMayNotLeadOutsideTheRoot) {
  ScratchContent content("outside");
  const fs::path outside = content.root().parent_path() / ("vestrel_outside_" + std::to_string(::getpid()) + ".png");
  std::ofstream(outside) << "png";
  fs::create_directories(content / "Pictures/Cards");
  fs::create_symlink(outside, content / "Pictures/Cards/JaguarWarrior.png");
  const auto result = ContentCheck::Run(content.root());
  fs::remove(outside);
  EXPECT_TRUE(Mentions(About(result.report, "Cards/Creatures/JaguarWarrior"), "no file at Pictures/Cards/JaguarWarrior"));
}

}  // namespace
}  // namespace vestrel::test

namespace vestrel::test {
namespace {

// The library keeps its flow without a settings asset or its references file, but both the check
// and the start-up log say what is missing.
TEST(ContentFaults, MissingSettingsAreNamedByTheCheckAndTheStartUpLog) {
  struct Case {
    const char* removed;
    const char* reported;
    const char* logged;
  };
  const Case cases[] = {
      {"Settings/GlobalSettings.json", "names \"GlobalSettings\", which does not exist", "without the settings asset _globalSettings"},
      {"Library/SOLibrary.json", "the library's references are missing", "without the settings asset _mictlanSettings"},
  };
  for (const auto& c : cases) {
    ScratchContent content("missing_settings");
    fs::remove(content / c.removed);
    const auto result = ContentCheck::Run(content.root());
    EXPECT_FALSE(result.passed()) << c.removed;
    EXPECT_TRUE(Mentions(About(result.report, "Library/SOLibrary.json"), c.reported)) << c.removed;

    SOLibrary::Reset();
    engine::LogCapture log;
    engine::Resources resources(content.root());
    SOLibrary::Initialize(resources);
    EXPECT_TRUE(log.Contains(c.logged, spdlog::level::err)) << c.removed << log.text();
    EXPECT_TRUE(log.Contains("the content loaded with", spdlog::level::err)) << c.removed;
    SOLibrary::Reset();
  }
}

}  // namespace
}  // namespace vestrel::test
