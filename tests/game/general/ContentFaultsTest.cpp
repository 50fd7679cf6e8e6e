/*
 * Feeds `ContentCheck` damaged or hostile-looking content and checks two things: that each fault
 * is reported on the right asset in clear words, and that the rest of the content still loads.
 * Each test works on a `ScratchContent` of its own, writes the fault into it, runs the check and
 * searches the report through `About` and `Mentions`. The last test also starts the shared
 * `SOLibrary` on the same tree and compares its log with the report.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// True when a single issue contains the text; an empty list gives false.
bool Mentions(const std::vector<std::string>& issues, const std::string& text) {
  return std::any_of(issues.begin(), issues.end(), [&](const std::string& i) { return i.find(text) != std::string::npos; });
}

// Bad files are reported one by one; everything else still loads.
TEST(ContentFaults, BadFilesAreReportedAndTheRestLoads) {
  ScratchContent content("faults");
  const fs::path creatures = content / "Cards/Creatures";
  // The brackets balance, so the depth is the only fault. With a limit of 64 levels the 65th
  // bracket is one too many, which is the column 65 expected below.
  std::ofstream(creatures / "Deep.json") << std::string(20000, '[') << std::string(20000, ']');
  // The colon after "_artwork" is left out, which is on the third line of the text.
  std::ofstream(creatures / "Broken.json") << "{\n  \"_rarity\": 1,\n  \"_artwork\" \"x\"\n}\n";
  // The link points at itself, so following it does not end at a file.
  fs::create_symlink("Loop.json", creatures / "Loop.json");
  // Opening a pipe for reading waits for a writer, and here there is none. The check has to look
  // at the type of the entry before opening it, or this test would hang.
  ASSERT_EQ(::mkfifo((creatures / "Pipe.json").c_str(), 0600), 0);
  fs::create_directories(creatures / "Folder.json");
  // The content is a valid card, so only the spelling of the extension can be the reason for the
  // error.
  fs::copy_file(creatures / "JaguarWarrior.json", creatures / "Loud.JSON");
  // The bytes ff and fe do not occur in valid UTF-8, so this name cannot be shown or compared as
  // text.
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
  // A user such as root can read the folder whatever its permissions say. Trying it out first
  // tells the two apart, and the test is skipped when the fault cannot be produced.
  if (fs::directory_iterator(locked, ec); !ec) {
    fs::permissions(locked, fs::perms::owner_all);
    GTEST_SKIP() << "the folder stays readable for this user (root)";
  }
  const auto result = ContentCheck::Run(content.root());
  // The permissions come back before the checks, so that the scratch folder can be removed even
  // when one of them fails.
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
  // Replaces the text from the key up to the next comma, so the field must not be the last of its
  // object. The value 1e300 fits a double but not a float, whose limit is about 3.4e38.
  text.replace(at, text.find(',', at) - at, "\"_weightedChance\": 1e300");
  std::ofstream(gold) << text;
  const auto result = ContentCheck::Run(content.root());
  // The message places the value and says what the field takes, not "a number, found number".
  EXPECT_TRUE(Mentions(About(result.report, "Items/In Build/Gold"),
                       "\"_weightedChance\" should be a number (-3.4028235e+38 to 3.4028235e+38), found 1e+300"))
      << ::testing::PrintToString(About(result.report, "Items/In Build/Gold"));
  const ItemSO* item = result.library->FindItem("Gold");
  ASSERT_NE(item, nullptr);
  // Converting the value regardless could have left infinity in the item; the item must load with
  // a usable number.
  EXPECT_TRUE(std::isfinite(item->weightedChance()));
}

// A picture path that names a file outside the asset root is an error that says so, whether it
// is absolute, climbs out with "..", or goes through a link that leads out.
TEST(ContentFaults, APicturePathMayNotLeaveTheRoot) {
  struct Case {
    const char* name;
    std::string artwork;
    bool link;
  };
  const Case cases[] = {
      {"absolute", "/etc/passwd", false},
      {"climbing", "Pictures/../../../etc/passwd", false},
      {"link", "Pictures/Cards/JaguarWarrior", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchContent content("outside");
    // Lies next to the scratch root, not in it, and really exists. The link therefore leads to a
    // readable file, and only its place can be the reason to refuse it.
    const fs::path outside = content.root().parent_path() / ("vestrel_outside_" + std::to_string(::getpid()) + ".png");
    std::ofstream(outside) << "png";
    // Here the path in the card looks harmless and stays inside the root. The way out shows only
    // once the link is followed.
    if (c.link) {
      fs::create_directories(content / "Pictures/Cards");
      fs::create_symlink(outside, content / "Pictures/Cards/JaguarWarrior.png");
    }
    const fs::path card = content / "Cards/Creatures/JaguarWarrior.json";
    auto json = nlohmann::json::parse(std::ifstream(card));
    json["_artwork"] = c.artwork;
    std::ofstream(card) << json.dump(2);
    const auto result = ContentCheck::Run(content.root());
    // Removed before the checks, as it lies outside the scratch folder and would not be cleaned up
    // with it.
    fs::remove(outside);
    const auto issues = About(result.report, "Cards/Creatures/JaguarWarrior");
    EXPECT_TRUE(Mentions(issues, "\"_artwork\": the path " + c.artwork + " leaves the asset root [invalid value]"))
        << ::testing::PrintToString(issues);
    // Saying that the file is missing would be misleading, so that message must not appear beside
    // the right one.
    EXPECT_FALSE(Mentions(issues, "no file at"));
    EXPECT_FALSE(result.passed());
  }
}

// Two equal keys in one object: the reader would keep the last without a word.
TEST(ContentFaults, AKeyGivenTwiceIsAnError) {
  ScratchContent content("duplicate_key");
  // Written as text, because a JSON object in memory holds each key once and could not produce the
  // second "_maxHealth".
  std::ofstream(content / "Cards/Creatures/JaguarWarrior.json")
      << "{\n  \"_artwork\": \"Pictures/Cards/JaguarWarrior\",\n  \"_unlockedByDefault\": true,\n"
         "  \"_energyCost\": 2,\n  \"_maxHealth\": 12,\n  \"_maxHealth\": 30,\n  \"_attackPower\": 4,\n"
         "  \"_creatureSkill1\": \"MeleeAttack\",\n  \"_creatureSkill2\": \"Defend\"\n}\n";
  const auto result = ContentCheck::Run(content.root());
  EXPECT_TRUE(Mentions(About(result.report, "Cards/Creatures/JaguarWarrior"),
                       "the key \"_maxHealth\" in / is given twice; only the last value is read [invalid value]"))
      << ::testing::PrintToString(About(result.report, "Cards/Creatures/JaguarWarrior"));
  EXPECT_FALSE(result.passed());
  EXPECT_NE(result.library->FindCard("JaguarWarrior"), nullptr) << "the rest still loads";
}

// A text key that the localisation table lacks would show as the bare key in the game.
TEST(ContentFaults, ATextKeyTheTableLacksIsReported) {
  ScratchContent content("text_keys");
  fs::create_directories(content / "Localisation");
  // The table knows a single key, so the name of HeroRally is found and the name of Fireball is
  // not.
  std::ofstream(content / "Localisation/localisation.csv")
      << "\"key\",\"en\",\"fr\",\"nl\",\"es\",\"pt\",\"it\",\"de\"\n"
         "\"id_hero_rally\",\"Rally\",\"Ralliement\",\"Verzamelen\",\"Reunir\",\"Reunir\",\"Raduno\",\"Sammeln\"\n";
  const auto result = ContentCheck::Run(content.root());
  EXPECT_TRUE(Mentions(About(result.report, "Skills/Fireball"),
                       "\"_skillNameLocStr\": the text key \"id_fireball\" is not in the localisation table"))
      << ::testing::PrintToString(About(result.report, "Skills/Fireball"));
  EXPECT_FALSE(Mentions(About(result.report, "Skills/HeroRally"), "the text key"));
  EXPECT_FALSE(result.passed());
}

// A value of any length in a file gives a message of a readable length.
TEST(ContentFaults, LongValuesAreCutInMessages) {
  ScratchContent content("long_value");
  const fs::path card = content / "Cards/Creatures/JaguarWarrior.json";
  auto json = nlohmann::json::parse(std::ifstream(card));
  // Ten megabytes of one letter, far beyond the 600 bytes that a message may have.
  json["_artwork"] = "Pictures/" + std::string(10 * 1024 * 1024, 'p');
  std::ofstream(card) << json.dump(2);
  const auto result = ContentCheck::Run(content.root());
  const auto issues = About(result.report, "Cards/Creatures/JaguarWarrior");
  ASSERT_FALSE(issues.empty());
  for (const auto& issue : issues) {
    EXPECT_LT(issue.size(), 600u);
    // The message must also say that it was shortened. The failure text itself is cut to 300
    // characters for the same reason.
    EXPECT_NE(issue.find("bytes left out"), std::string::npos) << issue.substr(0, 300);
  }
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
    // In both cases the issue is on the references file, which is where the absent asset is named
    // or the references should be.
    EXPECT_TRUE(Mentions(About(result.report, "Library/SOLibrary.json"), c.reported)) << c.removed;

    // The library is shared by the whole process, so content loaded by an earlier test has to go
    // first.
    SOLibrary::Reset();
    // Must exist before `Initialize`, whose messages it is there to catch.
    engine::LogCapture log;
    engine::Resources resources(content.root());
    SOLibrary::Initialize(resources);
    EXPECT_TRUE(log.Contains(c.logged, spdlog::level::err)) << c.removed << log.text();
    EXPECT_TRUE(log.Contains("the content loaded with", spdlog::level::err)) << c.removed;
    // Clears the library while `resources` is still alive, and leaves nothing of the damaged tree
    // to the next case or test.
    SOLibrary::Reset();
  }
}

}  // namespace
}  // namespace vestrel::test
