/*
 * Checks the JSON parser through its result, which holds either a value or an error text that
 * starts with the line and column, both counted from one. Bad input comes back as a result without
 * a value, so callers test json before reading it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/JsonText.h"

namespace {

using engine::JsonText;

TEST(JsonText, ParsesJsonAndSkipsComments) {
  // The brackets inside the string and the brace inside the comment must not count as nesting or
  // structure.
  const auto parsed = JsonText::Parse("{\"a\": [1, \"]]]\"] // note\n, /* { */ \"b\": 2}");
  ASSERT_TRUE(parsed.json.has_value()) << parsed.error;
  EXPECT_EQ((*parsed.json)["a"][1], "]]]");
  EXPECT_EQ((*parsed.json)["b"], 2);
}

TEST(JsonText, SyntaxErrorsNameTheirLineAndColumn) {
  struct Case {
    std::string text;
    std::string where;
  };
  // In the first case the missing colon is noticed at the 2: two spaces, three characters of key
  // and one space put it in column 7.
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7"},
      {"{\"a\": tru}", "line 1, column 10"},  // where the parser gave up
      {"", "line 1, column 1"},
      {"{\n  \"a\": 1e400\n}", "line 2, column 8"},  // beyond a double: refused, not thrown
  };
  for (const auto& c : cases) {
    const auto parsed = JsonText::Parse(c.text);
    EXPECT_FALSE(parsed.json.has_value()) << c.text;
    // The colon is part of the match, so that "column 1" is not satisfied by "column 10".
    EXPECT_TRUE(parsed.error.starts_with(c.where + ":")) << c.text << " -> " << parsed.error;
  }
}

TEST(JsonText, DeepNestingIsRefusedBeforeParsing) {
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  const auto parsed = JsonText::Parse(deep);
  EXPECT_FALSE(parsed.json.has_value());
  // Column 65 is the first bracket past the 64 allowed; exactly MAX_DEPTH levels still parse, as
  // checked below.
  EXPECT_EQ(parsed.error, "line 1, column 65: nested deeper than 64 levels");

  const std::string justDeepEnough = std::string(JsonText::MAX_DEPTH, '[') + std::string(JsonText::MAX_DEPTH, ']');
  EXPECT_TRUE(JsonText::Parse(justDeepEnough).json.has_value());
}

}  // namespace
