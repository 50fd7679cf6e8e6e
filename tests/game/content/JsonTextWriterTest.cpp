/*
 * Compares the text that FieldList::WriteText streams out with the dump of an nlohmann
 * ordered_json tree built from the same record, byte for byte and in several layouts.
 * ExpectSameText does this for whole records, loaded from JSON or set up by hand with kept keys
 * and raw bytes; further tests drive JsonTextWriter itself with single numbers and a ready-made
 * tree. The tree is the standard, down to the message of the error for invalid UTF-8, so the full
 * text need not be spelled out for each case.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"
#include "game/content/FieldList.h"
#include "game/content/JsonTextWriter.h"

namespace vestrel {

// Records in namespace vestrel, as the game's are, covering every kind of value a field may hold.
enum class StreamShade : std::uint8_t { Dark = 0, Light = 7 };
bool IsValidStreamShade(int value) { return value == 0 || value == 7; }

class StreamLeaf {
public:
  // Takes any bytes, so a test can plant invalid UTF-8 that the JSON parser would have refused on
  // the way in.
  void SetName(std::string name) { _name = std::move(name); }
  // Kept keys as a load would leave them, and beyond (a key that a known one has, a broken text).
  void Keep(std::string key, std::string jsonText) { _unknownFields.Add(std::move(key), std::move(jsonText)); }

#define STREAM_LEAF_FIELDS(FIELD) \
  FIELD(std::string, name, {})    \
  FIELD(float, weight, 0.5f)      \
  FIELD(DateTime, when, {})
  VESTREL_RECORD_FIELDS(StreamLeaf, STREAM_LEAF_FIELDS);
};

class StreamSample {
public:
  using Leaves = std::vector<StreamLeaf>;
  using LeafMap = std::map<std::string, StreamLeaf>;
  using Counts = std::map<std::string, int>;
  using Grid = std::vector<std::vector<int>>;
  using Flags = std::array<bool, 3>;
  using BoolList = std::vector<bool>;
  using Names = std::vector<std::string>;
  using OptionalLeaf = std::optional<StreamLeaf>;

// The list mixes integer widths with kinds that are easy to write wrongly: a byte-sized enum,
// which must come out as the number 7 and not as a character, a list of bool, whose elements are
// proxies rather than references, and an optional record, which is null when absent.
#define STREAM_SAMPLE_FIELDS(FIELD)                                      \
  FIELD(int, level, 1, Between(1, 99))                                   \
  FIELD(std::int64_t, ticks, 0)                                          \
  FIELD(std::int16_t, small, -3)                                         \
  FIELD(std::uint32_t, seed, 7)                                          \
  FIELD(bool, open, false)                                               \
  FIELD(float, speed, 1.5f)                                              \
  FIELD(double, ratio, 0.1)                                              \
  FIELD(std::string, title, {})                                          \
  FIELD(StreamShade, shade, StreamShade::Light, &IsValidStreamShade)     \
  FIELD(StreamLeaf, leaf, {})                                            \
  FIELD(OptionalLeaf, spare, {})                                         \
  FIELD(Leaves, leaves, {})                                              \
  FIELD(LeafMap, leafMap, {})                                            \
  FIELD(Counts, counts, {})                                              \
  FIELD(Grid, grid, {})                                                  \
  FIELD(Flags, flags, (Flags{true, false, true}))                        \
  FIELD(BoolList, boolList, {})                                          \
  FIELD(Names, names, {})
  VESTREL_RECORD_FIELDS(StreamSample, STREAM_SAMPLE_FIELDS);
};

namespace {

// The same number goes to the writer and to dump, so COMPACT has to be a negative value, which
// dump takes as a single line. Indent 0 is a layout of its own: line breaks without leading
// spaces.
constexpr int LAYOUTS[] = {JsonTextWriter::COMPACT, 0, 2, 4};

// The tree's dump, the text the streaming writer must match byte for byte.
template <class Record>
std::string TreeText(const Record& record, int indent) {
  // ordered_json keeps the fields in list order; plain json would sort the keys and the texts
  // would differ.
  return FieldList::Write<nlohmann::ordered_json>(record).dump(indent);
}

template <class Record>
void ExpectSameText(const Record& record) {
  for (const int indent : LAYOUTS) {
    SCOPED_TRACE(testing::Message() << "indent " << indent);
    EXPECT_EQ(FieldList::WriteText(record, indent), TreeText(record, indent));
  }
}

TEST(JsonTextWriterTest, RecordsWriteTheTreesTextInEveryLayout) {
  struct Case {
    const char* name;
    const char* text;
    const char* written;  // a piece of the compact text, so each case shows it loaded what it means to
  };
  // A float is widened to double before it is printed, so the float 0.1 reads 0.10000000149011612
  // while the double 0.1 stays short. The map given as b, a is written as a, b, since std::map
  // sorts its keys, and 18446744073709551615 shows that a kept number is not squeezed into a
  // signed or floating type.
  const Case cases[] = {
      {"fresh: defaults and empty containers", R"({})", R"("_spare":null,"_leaves":[],"_leafMap":{},"_counts":{})"},
      {"numbers at their limits",
       R"({"_level":99,"_ticks":-9223372036854775808,"_small":-32768,"_seed":4294967295,"_open":true,
           "_speed":3.4e38,"_ratio":5e-324})",
       R"("_ticks":-9223372036854775808,"_small":-32768,"_seed":4294967295,"_open":true,"_speed":3.3999999521443642e+38,"_ratio":5e-324)"},
      {"floats that need many digits or an exponent",
       R"({"_speed":0.1,"_ratio":123456789.125,"_leaf":{"_weight":1e-7},
           "_leaves":[{"_weight":-0.0},{"_weight":16777216.0},{"_weight":1e20}]})",
       R"("_speed":0.10000000149011612,"_ratio":123456789.125)"},
      {"unicode and every escape",
       R"({"_title":"Xólotl — 日本 🌽 \"q\" back\\slash /sl\n\t\r\b\f\u0001\u001f\u007f\u0000end",
           "_names":["","é","\ud83d\ude00","a\u2028b"],"_counts":{"ключ\n":1,"":2}})",
       R"(🌽 \"q\" back\\slash /sl\n\t\r\b\f\u0001\u001f)"},
      {"nested records, lists and maps",
       R"({"_leaf":{"_name":"root","_when":"2024-02-29T23:59:59.1234567"},"_spare":{"_name":"spare"},
           "_leaves":[{},{"_name":"b"}],"_leafMap":{"b":{"_name":"x"},"a":{}},
           "_grid":[[],[1,-2],[]],"_flags":[false,false,false],"_boolList":[true,false]})",
       R"("_leafMap":{"a":{"_name":"","_weight":0.5,"_when":"0001-01-01T00:00:00.0000000"},"b":)"},
      {"kept keys of a newer version, nested and top level",
       R"({"_future":{"a":[1,2.5,{"b":null}],"e":{},"l":[],"u":"ünï\"\u0002"},"_level":4,
           "_big":18446744073709551615,"_neg":-9223372036854775808,"_f":1.5e-10,"_t":true,"_n":null,
           "_leaf":{"_later":[[],{}],"_name":"n"},"_leaves":[{"_x":{"deep":{"deeper":[0]}}}]})",
       R"("_future":{"a":[1,2.5,{"b":null}],"e":{},"l":[],"u":"ünï\"\u0002"},"_big":18446744073709551615)"},
      {"an absent record and empty texts", R"({"_spare":null,"_title":"","_leafMap":{},"_grid":[[]]})",
       R"("_grid":[[]])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StreamSample sample;
    // ordered_json hands over unknown keys in the order of the text; plain json would put _big
    // before _future and miss the expected piece.
    FieldList::Load(nlohmann::ordered_json::parse(c.text), sample, "Sample");
    ExpectSameText(sample);
    EXPECT_NE(FieldList::WriteText(sample).find(c.written), std::string::npos) << FieldList::WriteText(sample);
  }
}

TEST(JsonTextWriterTest, KeptKeysFollowTheTreesRules) {
  StreamLeaf leaf;
  leaf.SetName("kept");
  leaf.Keep("_name", R"("a kept key never replaces a known one")");
  // Kept text is parsed and laid out anew, so the extra spaces vanish in compact form and the
  // value is indented with the rest in the other layouts.
  leaf.Keep("_a", R"([1, 2,   {"x" : "spaced"}])");
  leaf.Keep("_a", R"("a second copy is left out")");
  leaf.Keep("_broken", R"({"not json)");
  leaf.Keep("_b", "{}");
  engine::LogCapture log;
  ExpectSameText(leaf);
  EXPECT_EQ(FieldList::WriteText(leaf),
            R"({"_name":"kept","_weight":0.5,"_when":"0001-01-01T00:00:00.0000000","_a":[1,2,{"x":"spaced"}],"_b":{}})");
  // Left out with a word rather than written as text that would make the whole save unreadable.
  EXPECT_TRUE(log.Contains("\"_broken\" is not JSON", spdlog::level::err));
}

TEST(JsonTextWriterTest, InvalidUtf8IsRefusedAsTheTreeRefusesIt) {
  // Covers bytes that cannot begin a sequence, a stray continuation byte, overlong forms, a
  // surrogate, code points past the top of Unicode and sequences cut short or broken by a plain
  // character. Two of the texts begin with valid letters, so the fault is not always at the first
  // byte.
  const char* invalid[] = {"\xff", "a\x80", "\xc0\xaf", "\xc1\xbf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                           "\xf5\x80\x80\x80", "abc\xe2\x82", "\xe2\x28\xa1", "\xf0\x8f\xbf\xbf"};
  for (const char* text : invalid) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    StreamLeaf leaf;
    leaf.SetName(text);
    std::string treeError;
    std::string streamError;
    try {
      // Called for its exception alone; the text is thrown away.
      TreeText(leaf, JsonTextWriter::COMPACT);
    } catch (const std::exception& e) {
      treeError = e.what();
    }
    try {
      FieldList::WriteText(leaf);
    } catch (const std::exception& e) {
      streamError = e.what();
    }
    // Without this check, two writers that both accepted the bytes would compare equal as two
    // empty messages.
    EXPECT_FALSE(treeError.empty());
    EXPECT_EQ(streamError, treeError);
  }
  // The edges of the valid ranges pass through unchanged.
  const char* valid[] = {"\xc2\x80", "\xdf\xbf", "\xe0\xa0\x80", "\xed\x9f\xbf", "\xee\x80\x80",
                         "\xef\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\x7f"};
  for (const char* text : valid) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    StreamLeaf leaf;
    leaf.SetName(text);
    ExpectSameText(leaf);
  }
}

TEST(JsonTextWriterTest, NumbersHaveTheTreesDigits) {
  // The list holds extremes, both zeros, floats widened to double and values JSON has no number
  // for: the infinities and not-a-number, which the tree dumps as null.
  std::vector<double> numbers = {0.0,
                                 -0.0,
                                 1.0,
                                 0.1,
                                 1.0 / 3.0,
                                 1e15,
                                 1e16,
                                 1e-4,
                                 1e-5,
                                 123456789012345678.0,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(),
                                 static_cast<double>(0.1f),
                                 static_cast<double>(std::numeric_limits<float>::max()),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
  // Random bit patterns reach every exponent, subnormals and the odd not-a-number.
  std::mt19937_64 random(20261229);
  // The fixed seed repeats the same patterns on each run. Each one is also narrowed to float and
  // widened again, as a float field would be, so 20000 passes add 40000 numbers.
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double number = 0;
    std::memcpy(&number, &bits, sizeof number);
    numbers.push_back(number);
    numbers.push_back(static_cast<double>(static_cast<float>(number)));
  }
  for (const double number : numbers) {
    JsonTextWriter out;
    out.Float(number);
    // Stops at the first mismatch and prints the number in hexadecimal, which shows the exact
    // value where rounded decimal digits could hide the difference.
    ASSERT_EQ(out.text(), nlohmann::ordered_json(number).dump()) << std::hexfloat << number;
  }
  // The lowest value is the hard one, as its magnitude does not fit in the signed type.
  for (const std::int64_t number : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0},
                                    std::numeric_limits<std::int64_t>::max()}) {
    JsonTextWriter out;
    out.Integer(number);
    EXPECT_EQ(out.text(), nlohmann::ordered_json(number).dump());
  }
  JsonTextWriter out;
  // 2^64 - 1 is beyond the signed range and would read as -1 there, so it goes through a call of
  // its own.
  out.Unsigned(std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(out.text(), "18446744073709551615");
}

TEST(JsonTextWriterTest, AnyTreeIsLaidOutAsItsDump) {
  // Empty containers inside filled ones are the delicate part of the layout: dump writes them as
  // {} and [] without a line break at any indent. The null character has to come out as an escape
  // again, and -0.0 must keep the sign and decimal that the integer 0 lacks.
  const auto tree = nlohmann::ordered_json::parse(
      R"([{},[],{"a":{"b":[{}, [[]], {"c":[1,{"d":{}}]}]},"z":"\u0000\u00ff","y":-1.25e-300},[null,true,false,0,-0.0]])");
  for (const int indent : LAYOUTS) {
    SCOPED_TRACE(testing::Message() << "indent " << indent);
    JsonTextWriter out(indent);
    out.Value(tree);
    EXPECT_EQ(out.text(), tree.dump(indent));
  }
}

}  // namespace
}  // namespace vestrel
