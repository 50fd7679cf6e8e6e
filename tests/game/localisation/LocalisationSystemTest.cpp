/*
 * Drives LocalisationSystem through its static calls. Init reads the stored language number and
 * loads the table, GetLocalisedValue answers from the texts of the current language, and
 * ChangeLanguage switches the language and stores the choice. The fixture's stored value plays the
 * part of the saved setting, so tests set it before the call that makes Init's work happen. The
 * state is static and outlives any one call, which is why Reset has a test of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/log/LogCapture.h"
#include "game/support/LocalisationFixture.h"
#include "game/localisation/LocalisationSystem.h"

namespace vestrel {
namespace {

using test::LocalisationTest;

TEST_F(LocalisationTest, InitTakesTheStoredLanguage) {
  // 6 is the highest language number, so this also covers the upper end of the valid range.
  stored = 6;
  LocalisationSystem::Init();
  EXPECT_TRUE(LocalisationSystem::isInit());
  EXPECT_EQ(LocalisationSystem::language(), Language::German);
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), "Hallo");
}

TEST_F(LocalisationTest, AStoredValueThatIsNoLanguageOrUnreadableSettingsSelectEnglish) {
  engine::LogCapture log;
  // 7 is one past the last language and -1 one below the first. Init is called again for each
  // value, so it must read the setting anew and fall back to English each time.
  for (int bad : {7, -1, 1000}) {
    stored = bad;
    LocalisationSystem::Init();
    EXPECT_EQ(LocalisationSystem::language(), Language::English) << bad;
    EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), "Hello") << bad;
  }
  EXPECT_TRUE(log.Contains("stored language 1000", spdlog::level::warn)) << log.text();

  // An empty optional means that no language is stored, which also selects English.
  stored.reset();
  LocalisationSystem::Init();
  EXPECT_EQ(LocalisationSystem::language(), Language::English);

  // The reading function throws here. Init must not let the exception out: it falls back to
  // English and logs the exception's text as a warning.
  LocalisationSystem::SetLanguageSetting({[]() -> std::optional<int> { throw std::runtime_error("no save"); }, {}});
  LocalisationSystem::Init();
  EXPECT_EQ(LocalisationSystem::language(), Language::English);
  EXPECT_TRUE(log.Contains("no save", spdlog::level::warn)) << log.text();
}

TEST_F(LocalisationTest, ALookupBeforeInitLoadsTheTable) {
  stored = 1;
  EXPECT_FALSE(LocalisationSystem::isInit());
  // The lookup has to do all of Init's work, including reading the stored language, or the answer
  // would not be French.
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), "Bonjour");
  EXPECT_TRUE(LocalisationSystem::isInit());
}

TEST_F(LocalisationTest, ChangeLanguageSwitchesAndStoresOnlyRealLanguages) {
  LocalisationSystem::Init();
  const std::vector<std::pair<int, std::string>> texts{{0, "Hello"}, {1, "Bonjour"}, {2, "Hallo"}, {3, "Hola"},
                                                       {4, "Olá"},   {5, "Ciao"},    {6, "Hallo"}};
  for (const auto& [value, text] : texts) {
    LocalisationSystem::ChangeLanguage(value);
    // The language is compared as well as the text, because 2 and 6 both greet with "Hallo" and
    // the text alone could not tell Dutch from German.
    EXPECT_EQ(static_cast<int>(LocalisationSystem::language()), value);
    EXPECT_EQ(stored, value);
    EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), text) << value;
  }
  // Puts a known language in place first, so the loop can show that a refused number changes
  // neither the current language nor the stored one.
  LocalisationSystem::ChangeLanguage(3);
  for (int bad : {7, -1}) {
    LocalisationSystem::ChangeLanguage(bad);
    EXPECT_EQ(LocalisationSystem::language(), Language::Spanish);
    EXPECT_EQ(stored, 3);
  }
}

TEST_F(LocalisationTest, AKeyMissingFromTheLanguageGivesNoText) {
  LocalisationSystem::Init();
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_only_en"), "Only in English");
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_nowhere"), std::nullopt);
  LocalisationSystem::ChangeLanguage(static_cast<int>(Language::Italian));
  // A text missing from the current language gives nullopt; the lookup does not fall back to the
  // English one.
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_only_en"), std::nullopt);
  // The editor dictionary still holds the English texts while the current language is Italian.
  EXPECT_EQ(LocalisationSystem::GetDictionaryForEditor().at("id_only_en"), "Only in English");
}

TEST_F(LocalisationTest, WithoutATableEveryTextIsMissingAndNothingBreaks) {
  engine::LogCapture log;
  LocalisationSystem::SetResources(engine::Resources(std::filesystem::path(VESTREL_FIXTURES_DIR) / "no_such_root"));
  LocalisationSystem::Init();
  // isInit tells that Init has run, not that a table was found.
  EXPECT_TRUE(LocalisationSystem::isInit());
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), std::nullopt);
  EXPECT_TRUE(log.Contains("cannot be loaded", spdlog::level::err)) << log.text();
}

TEST_F(LocalisationTest, ResetForgetsTableLanguageAndSetting) {
  stored = 2;
  LocalisationSystem::Init();
  LocalisationSystem::Reset();
  EXPECT_FALSE(LocalisationSystem::isInit());
  EXPECT_EQ(LocalisationSystem::language(), Language::English);
  // No resources and no setting any more: a lookup loads nothing and the language stays English.
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), std::nullopt);
  // Reset has dropped the link to the setting, so this call cannot reach the stored value, which
  // stays 2.
  LocalisationSystem::ChangeLanguage(4);
  EXPECT_EQ(stored, 2);
}

// The start-up parses the table on a thread while the window opens; Init takes that table only
// when it was read from Init's own asset root, and never reads the file a second time for it.
TEST_F(LocalisationTest, ATableLoadedAheadIsTakenByInitForTheSameRootOnly) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const auto root = std::filesystem::path(testing::TempDir()) / ("vestrel-ahead-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Localisation");
  const auto file = root / "Localisation" / "localisation.csv";
  // Opening the stream empties the file, and the temporary stream closes at the end of the
  // statement, so the new table is complete on disk before the next call.
  const auto write = [&file](const std::string& english) {
    std::ofstream(file) << "\"key\",\"en\",\"fr\",\"nl\",\"es\",\"pt\",\"it\",\"de\"\n\"id_hello\",\"" << english
                        << "\",\"Bonjour\",\"Hallo\",\"Hola\",\"Olá\",\"Ciao\",\"Hallo\"\n";
  };
  write("Early");
  LocalisationSystem::LoadTableAhead(engine::Resources(root));
  // Rewriting the file after the early load makes the word show which read it came from: "Early"
  // from the table read ahead, "Late" from a fresh read.
  write("Late");
  stored = 0;
  // Same root: the table read ahead, language still from the save.
  LocalisationSystem::SetResources(engine::Resources(root));
  LocalisationSystem::Init();
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), "Early");
  // Taken once: a later Init reads the file as it is now.
  LocalisationSystem::Init();
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), "Late");
  // Another root: its own table, not the one read ahead.
  LocalisationSystem::LoadTableAhead(engine::Resources(root));
  LocalisationSystem::SetResources(engine::Resources(std::filesystem::path(VESTREL_FIXTURES_DIR) / "localisation"));
  stored = 1;
  LocalisationSystem::Init();
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_hello"), "Bonjour");
  // "Bonjour" is in both tables and proves little. id_damage is not in the temporary file, so
  // finding it shows that the fixture table was read. AMT is still in the text because this lookup
  // does not fill placeholders.
  EXPECT_EQ(LocalisationSystem::GetLocalisedValue("id_damage"), "Inflige AMT dégâts");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vestrel
