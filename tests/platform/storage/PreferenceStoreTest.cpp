/*
 * Checks PreferenceStore against real files in a ScratchFolder. The usual path is to set values on
 * one instance, save them, and look at the result through a second instance built on the same
 * folder or by parsing prefs.json directly. Damaged and odd files are written by hand before the
 * store is constructed, because the constructor does the reading. Every test makes its own folder,
 * so no state passes from one to the next.
 */
#include "platform/storage/PreferenceStore.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "platform/support/ScratchFolder.h"

namespace vestrel::platform {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

TEST(PreferenceStore, RoundTripsThroughPrefsJson) {
  ScratchFolder scratch;
  {
    // The writing store lives in a block of its own, so it is gone before the next one opens the
    // folder. What is read below can then only have come from the file, not from memory.
    PreferenceStore prefs(scratch.path());
    EXPECT_EQ(prefs.filePath(), scratch / "prefs.json");
    prefs.SetString("aesKey", "q83vEjRWeJA=");
    prefs.SetString("name", "Ñusta \"quoted\"");
    prefs.SetInt("musicOn", 1);
    // The lowest int has no positive twin: a reader that took the digits as an int first and
    // negated them afterwards would overflow on this value.
    prefs.SetInt("lowest", std::numeric_limits<int>::min());
    prefs.SetFloat("volume", 0.1f);
    prefs.SetFloat("tiny", 1.0e-30f);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());
  }
  PreferenceStore prefs(scratch.path());
  EXPECT_FALSE(prefs.loadedDamaged());
  EXPECT_EQ(prefs.GetString("aesKey"), "q83vEjRWeJA=");
  EXPECT_EQ(prefs.GetString("name"), "Ñusta \"quoted\"");
  EXPECT_EQ(prefs.GetInt("musicOn"), 1);
  EXPECT_EQ(prefs.GetInt("lowest"), std::numeric_limits<int>::min());
  // Exact equality is meant. The value 1.0e-30f would come back as 0 if floats were written with a
  // fixed small number of decimals.
  EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("tiny"), 1.0e-30f);
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_TRUE(prefs.HasKey("volume"));
  // Floats are written in their short form, for the person reading the file.
  EXPECT_NE(ReadFile(prefs.filePath()).find("\"volume\": 0.1\n"), std::string::npos) << ReadFile(prefs.filePath());
  // The whole set of names is compared, so a temporary file left beside prefs.json by Save would
  // fail here.
  EXPECT_EQ(scratch.Names(), (std::set<std::string>{"prefs.json"}));
}

TEST(PreferenceStore, WrongTypeOrMissingReadsTheDefault) {
  ScratchFolder scratch;
  WriteFile(scratch / "prefs.json",
            R"({"text": "7", "int": 7, "float": 2.5, "big": 3000000000, "negativeBig": -3000000000,
                "list": [1], "object": {"a": 1}, "nothing": null, "flag": true})");
  PreferenceStore prefs(scratch.path());
  // One row per key with the answer of all three getters. An integer also reads as a float (7
  // gives 7.0f), but 2.5 is not cut down to the int 2. 3000000000 is above the largest int,
  // 2147483647, so GetInt gives the default -1 while GetFloat still gives 3.0e9f.
  struct Case {
    const char* key;
    std::string asString;
    int asInt;
    float asFloat;
  };
  // Defaults: "d", -1, -1.5f.
  for (const Case& c : {Case{"text", "7", -1, -1.5f}, Case{"int", "d", 7, 7.0f}, Case{"float", "d", -1, 2.5f},
                        Case{"big", "d", -1, 3.0e9f}, Case{"negativeBig", "d", -1, -3.0e9f}, Case{"list", "d", -1, -1.5f},
                        Case{"object", "d", -1, -1.5f}, Case{"nothing", "d", -1, -1.5f}, Case{"flag", "d", -1, -1.5f},
                        Case{"missing", "d", -1, -1.5f}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs.GetString(c.key, "d"), c.asString);
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(prefs.GetFloat(c.key, -1.5f), c.asFloat);
  }
  // Values the game does not know survive a save untouched.
  prefs.SetInt("int", 8);
  ASSERT_TRUE(prefs.Save());
  const auto onDisk = nlohmann::json::parse(ReadFile(scratch / "prefs.json"));
  // The inner pair with a text first makes nlohmann build the object {"a": 1}, not an array.
  EXPECT_EQ(onDisk["object"], (nlohmann::json{{"a", 1}}));
  EXPECT_EQ(onDisk["int"], 8);
}

TEST(PreferenceStore, SaveWritesOnlyChanges) {
  ScratchFolder scratch;
  PreferenceStore prefs(scratch.path());
  EXPECT_TRUE(prefs.Save());
  EXPECT_TRUE(scratch.Names().empty()) << "nothing to write, no file made";
  // Deleting what is not there counts as no change, so the Save that follows must still make no
  // file.
  prefs.DeleteKey("absent");
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Save());
  EXPECT_TRUE(scratch.Names().empty());
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  // Deleting the last value is a change: the file stays and holds an empty object.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(scratch / "prefs.json")), nlohmann::json::object());
}

// A damaged prefs.json: logged, read as empty, left alone by reading, and moved aside (not
// overwritten) by the first save.
TEST(PreferenceStore, DamagedFileIsLoggedReadAsEmptyAndKeptAside) {
  // Two of these are not parseable JSON (cut off, empty). The other two are valid JSON whose root
  // is an array or a text, and count as damaged just the same.
  for (const char* damaged : {"{\"aesKey\": \"q83v", "[1, 2]", "", "\"just a text\""}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(damaged)));
    ScratchFolder scratch;
    WriteFile(scratch / "prefs.json", damaged);
    // The capture starts before the store is built, because the error is logged while the
    // constructor reads the file.
    engine::LogCapture log;
    PreferenceStore prefs(scratch.path());
    EXPECT_TRUE(log.Contains("damaged", spdlog::level::err)) << log.text();
    EXPECT_TRUE(prefs.loadedDamaged());
    EXPECT_FALSE(prefs.HasKey("aesKey"));
    EXPECT_EQ(ReadFile(scratch / "prefs.json"), damaged) << "reading changes no file";

    prefs.SetString("aesKey", "new");
    ASSERT_TRUE(prefs.Save());
    // Only the start of the new name is fixed, so the moved file is found as the name that is not
    // prefs.json.
    std::string aside;
    for (const std::string& name : scratch.Names()) {
      if (name != "prefs.json") aside = name;
    }
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(aside.rfind("prefs.damaged-", 0), 0u) << aside;
    EXPECT_EQ(ReadFile(scratch / aside), damaged);
    EXPECT_EQ(PreferenceStore(scratch.path()).GetString("aesKey"), "new");
    EXPECT_EQ(scratch.Names().size(), 2u);
    // Only once: the next save just writes.
    prefs.SetInt("again", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(scratch.Names().size(), 2u);
  }
}

TEST(PreferenceStore, InvalidUtf8DoesNotBlockSaving) {
  ScratchFolder scratch;
  PreferenceStore prefs(scratch.path());
  // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default. One
  // bad value must not cost the player the other values, so the test asks for "kept" afterwards.
  prefs.SetString("name", "bad \xff byte");
  prefs.SetInt("kept", 3);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(PreferenceStore(scratch.path()).GetInt("kept"), 3);
}

}  // namespace
}  // namespace vestrel::platform
