/*
 * Turns CSV text into per-language dictionaries and checks the result, from splitting one line up
 * to loading the table through engine::Resources. The column tests hand literal text to SetText,
 * then ask GetDictionaryValues for a language code and get a map from the first column's key to
 * the text in the matching column. Tests that expect complaints create a LogCapture before the
 * loader works, so that its messages are caught. The two loading tests go through LoadCSV, with a
 * fixture directory as the resource root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "game/localisation/CSVLoader.h"

namespace vestrel {
namespace {

// Rows in the tests list their cells in this order, and a row may stop early when the later
// languages do not matter to the test.
constexpr const char* HEADER = "\"key\",\"en\",\"fr\",\"nl\",\"es\",\"pt\",\"it\",\"de\"";

// Builds a fresh loader for each call, so no state passes from one lookup to the next. The
// duplicate-key test keeps one loader instead, because it counts warnings over two lookups.
CSVLoader::Dictionary Column(const std::string& text, std::string_view code) {
  CSVLoader loader;
  loader.SetText(text);
  return loader.GetDictionaryValues(code);
}

TEST(CSVLoaderSplitLine, FieldsAreSplitAtCommasOutsideQuotesAndTrimmed) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  // Two traces of the quote count. In the stray-quote line, a,"b,c has one quote after its first
  // comma, which is odd, so it does not split; the second comma has none after it and does. In the
  // doubled-quote line, the comma before friend has just the closing quote after it, so it stays
  // in the text, while the comma after "id" has six and splits.
  const std::vector<Case> cases{
      {R"("a","b","c")", {"a", "b", "c"}},
      {R"(a,b,c)", {"a", "b", "c"}},
      {R"("id","Strike, then strike again","x")", {"id", "Strike, then strike again", "x"}},
      {R"("id", "  leading spaces go",  "x")", {"id", "leading spaces go", "x"}},
      // Doubled quotes inside a field are kept as written; only the outer ones go.
      {R"("id","Say ""hi"", friend")", {"id", R"(Say ""hi"", friend)"}},
      {R"("id","",",")", {"id", "", ","}},
      {"", {""}},
      {",", {"", ""}},
      // A stray quote: only a comma with an even number of quotes after it splits.
      {R"(a,"b,c)", {"a,\"b", "c"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CSVLoader::SplitLine(c.line), c.fields) << c.line;
  }
}

TEST(CSVLoaderColumns, EachLanguageReadsItsOwnColumn) {
  const std::string text = std::string(HEADER) +
                           "\n\"id_a\",\"A en\",\"A fr\",\"A nl\",\"A es\",\"A pt\",\"A it\",\"A de\""
                           "\n\"id_b\",\"B, with a comma\",\"B fr\",\"B nl\",\"B es\",\"B pt\",\"B it\",\"B de\"\n";
  const std::vector<std::pair<std::string, std::string>> expected{
      {"en", "A en"}, {"fr", "A fr"}, {"nl", "A nl"}, {"es", "A es"}, {"pt", "A pt"}, {"it", "A it"}, {"de", "A de"}};
  for (const auto& [code, text_a] : expected) {
    const auto dict = Column(text, code);
    // Two data rows give two entries, so neither the header row nor the final line break may add
    // one.
    EXPECT_EQ(dict.size(), 2u) << code;
    EXPECT_EQ(dict.at("id_a"), text_a) << code;
  }
  // Were the quoted comma to split, this text would end at "B" and the row's later cells would
  // move one column to the right.
  EXPECT_EQ(Column(text, "en").at("id_b"), "B, with a comma");
}

TEST(CSVLoaderColumns, CarriageReturnsEndingLinesAreNotPartOfTheText) {
  const std::string text = std::string(HEADER) +
                           "\r\n\"id_a\",\"A en\",\"A fr\",\"A nl\",\"A es\",\"A pt\",\"A it\",\"A de\"\r\n"
                           "\"id_b\",\"B en\",\"B fr\",\"B nl\",\"B es\",\"B pt\",\"B it\",\"B de\"\r\n";
  // The last column is where a kept carriage return would show (and in the header cell "de"\r).
  const auto german = Column(text, "de");
  // ASSERT ends the test when an entry is missing, so the at() calls below run on a map of the
  // expected size.
  ASSERT_EQ(german.size(), 2u);
  EXPECT_EQ(german.at("id_a"), "A de");
  EXPECT_EQ(german.at("id_b"), "B de");
  EXPECT_EQ(Column(text, "en").at("id_b"), "B en");
}

TEST(CSVLoaderColumns, ALeadingByteOrderMarkIsSkipped) {
  // The three bytes are the byte order mark in UTF-8. Left in place, they would stand before the
  // opening quote of the first header cell.
  const std::string text = "\xEF\xBB\xBF" + std::string(HEADER) + "\n\"id_a\",\"A en\",\"A fr\"\n";
  EXPECT_EQ(Column(text, "en").at("id_a"), "A en");
  // The key column is the first field even right after the mark.
  EXPECT_EQ(Column(text, "fr").count("id_a"), 1u);
}

TEST(CSVLoaderColumns, DuplicateKeysKeepTheFirstLineAndAreLoggedOncePerKey) {
  const std::string text = std::string(HEADER) +
                           "\n\"id_a\",\"first\",\"premier\""
                           "\n\"id_a\",\"second\",\"second fr\""
                           "\n\"id_a\",\"third\",\"troisième\"\n";
  engine::LogCapture log;
  CSVLoader loader;
  loader.SetText(text);
  EXPECT_EQ(loader.GetDictionaryValues("en").at("id_a"), "first");
  EXPECT_EQ(loader.GetDictionaryValues("fr").at("id_a"), "premier");
  std::size_t warnings = 0;
  for (const auto& m : log.messages()) {
    // The key has three lines and is looked up in two languages, yet one warning is expected: not
    // one for each repeated line, and not one for each lookup.
    if (m.text.find("'id_a'") != std::string::npos) {
      ++warnings;
      EXPECT_EQ(m.level, spdlog::level::warn);
    }
  }
  EXPECT_EQ(warnings, 1u) << log.text();
}

TEST(CSVLoaderColumns, AMissingColumnGivesAnEmptyMapAndIsLogged) {
  const std::string text = "\"key\",\"en\",\"fr\"\n\"id_a\",\"A en\",\"A fr\"\n";
  engine::LogCapture log;
  EXPECT_TRUE(Column(text, "de").empty());
  EXPECT_TRUE(log.Contains("no column 'de'", spdlog::level::err)) << log.text();
  EXPECT_TRUE(Column(text, "").empty());
}

TEST(CSVLoaderColumns, ShortAndEmptyLinesAddNothingForLaterColumns) {
  // The row of id_short has two cells, so it reaches "en" but not "fr", the third column. It
  // therefore counts for English, giving two entries, and is absent from French rather than
  // present with an empty text.
  const std::string text = std::string(HEADER) + "\n\n\"id_short\",\"only en\"\n\n\"id_full\",\"e\",\"f\"\n\n";
  const auto english = Column(text, "en");
  EXPECT_EQ(english.size(), 2u);
  EXPECT_EQ(english.at("id_short"), "only en");
  const auto french = Column(text, "fr");
  EXPECT_EQ(french.size(), 1u);
  EXPECT_EQ(french.count("id_short"), 0u);
}

TEST(CSVLoaderColumns, TheFirstHeaderCellContainingTheCodeWins) {
  // "keys_en" holds "en": the key column itself becomes the English column.
  const std::string text = "\"keys_en\",\"en\"\n\"id_a\",\"A\"\n";
  // An exact match on the second cell would give "A". The first cell wins because it comes
  // earlier, so the text found for id_a is the key itself.
  EXPECT_EQ(Column(text, "en").at("id_a"), "id_a");
}

TEST(CSVLoaderLoad, AMissingResourceLeavesAnEmptyTable) {
  engine::LogCapture log;
  engine::Resources resources(std::filesystem::path(VESTREL_FIXTURES_DIR) / "no_such_root");
  CSVLoader loader;
  // A failed load is reported by the return value, and the loader can still be asked for a
  // language afterwards: it answers with an empty map.
  EXPECT_FALSE(loader.LoadCSV(resources));
  EXPECT_FALSE(loader.csvFile().has_value());
  EXPECT_TRUE(loader.GetDictionaryValues("en").empty());
  EXPECT_TRUE(log.Contains("cannot be loaded", spdlog::level::err)) << log.text();
}

TEST(CSVLoaderLoad, TheTableLoadsByItsResourcePath) {
  engine::Resources resources(std::filesystem::path(VESTREL_FIXTURES_DIR) / "localisation");
  CSVLoader loader;
  ASSERT_TRUE(loader.LoadCSV(resources));
  EXPECT_EQ(loader.GetDictionaryValues("nl").at("id_hello"), "Hallo");
}

}  // namespace
}  // namespace vestrel
