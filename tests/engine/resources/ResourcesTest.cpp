/*
 * Checks how files below one root folder are found, read and shared. The fixture writes a small
 * tree for each test, and tests go on changing it, since listings and plain loads look at the disk
 * when called. Shared loads and shared values instead keep their first result, a miss included,
 * until SetRoot is called. Failures come back as empty or null results, with the reason in the log
 * or in a list of skipped entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public testing::Test {
protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("vestrel_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Cards/Creatures");
    // Zeta is written before Alpha, so a listing in order of creation would not pass for a sorted
    // one.
    Write("Cards/Creatures/Zeta.json", R"({"a": 1})");
    Write("Cards/Creatures/Alpha.json", R"({"a": 2} // trailing comment)");
    Write("Cards/Creatures/notes.txt", "x");
    Write("Localisation/localisation.csv", "\"key\",\"en\"\n");
    // Readable as text but not valid JSON, which separates a parse failure from a missing file.
    Write("broken.json", "{");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    // A stream does not create folders, so the parents are made first. The stream below is a
    // temporary that closes at the end of its statement, so the text is on disk when Write
    // returns; an existing file is replaced.
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  fs::path root;
};

TEST_F(ResourcesTest, FolderListingIsSortedAndFiltered) {
  engine::Resources res(root);
  auto entries = res.ListFolder("Cards/Creatures", ".json");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Alpha");
  EXPECT_EQ(entries[1].name, "Zeta");
  // Without an extension filter notes.txt is listed too.
  EXPECT_EQ(res.ListFolder("Cards/Creatures").size(), 3u);
  EXPECT_TRUE(res.ListFolder("Nope").empty());
}

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
  engine::Resources res(root);
  // The path has no extension, and the .csv file is found by its stem.
  EXPECT_TRUE(res.LoadText("Localisation/localisation").has_value());
  EXPECT_EQ((*res.LoadJson("Cards/Creatures/Alpha"))["a"], 2);
  EXPECT_EQ((*res.LoadJson("Cards/Creatures/Zeta.json"))["a"], 1);
}

TEST_F(ResourcesTest, MissingBrokenOrEscapingPathsReadAsNone) {
  engine::Resources res(root);
  EXPECT_FALSE(res.LoadText("Cards/Creatures/Missing").has_value());
  EXPECT_FALSE(res.LoadJson("broken").has_value());
  EXPECT_FALSE(res.Resolve("../../etc/passwd").has_value());
}

// A link inside the root may not lead a path outside it, whether named directly or found by stem;
// links inside the root still work.
TEST_F(ResourcesTest, SharedJsonIsReadOnceUntilTheRootChanges) {
  engine::Resources res(root);
  const auto first = res.LoadSharedJson("Cards/Creatures/Zeta.json");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((*first)["a"], 1);
  // Later reads share the first one, even once the file has changed or gone.
  Write("Cards/Creatures/Zeta.json", R"({"a": 9})");
  // Equal pointers show that nothing was parsed again, while the plain load below reads the file
  // afresh and sees 9. The two can therefore disagree once a file changes.
  EXPECT_EQ(res.LoadSharedJson("Cards/Creatures/Zeta.json"), first);
  EXPECT_EQ((*res.LoadJson("Cards/Creatures/Zeta.json"))["a"], 9);

  // A miss and a broken file read as none, logged the first time only.
  {
    engine::LogCapture capture;
    EXPECT_EQ(res.LoadSharedJson("Cards/Nothing.json"), nullptr);
    EXPECT_EQ(res.LoadSharedJson("broken.json"), nullptr);
    EXPECT_TRUE(capture.Contains("Nothing", spdlog::level::err));
    EXPECT_TRUE(capture.Contains("not valid JSON", spdlog::level::err));
  }
  {
    // A new capture is needed, as the first one already holds the messages whose absence is
    // checked here.
    engine::LogCapture capture;
    Write("Cards/Nothing.json", "{}");
    // The file exists and is valid by now, yet the earlier miss still stands.
    EXPECT_EQ(res.LoadSharedJson("Cards/Nothing.json"), nullptr);
    EXPECT_EQ(res.LoadSharedJson("broken.json"), nullptr);
    EXPECT_FALSE(capture.Contains("Nothing", spdlog::level::err));
  }

  // Another root is other content.
  const fs::path other = root / "other";
  fs::create_directories(other / "Cards/Creatures");
  std::ofstream(other / "Cards/Creatures/Zeta.json") << R"({"a": 3})";
  // The new root lies inside the old one, so TearDown removes it as well.
  res.SetRoot(other);
  const auto moved = res.LoadSharedJson("Cards/Creatures/Zeta.json");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ((*moved)["a"], 3);
  EXPECT_EQ((*first)["a"], 1);  // what was handed out stays as it was
}

// A value made from shared content (a parsed template) is made once per key, a null one included,
// until the root changes.
TEST_F(ResourcesTest, ASharedValueIsMadeOncePerKeyUntilTheRootChanges) {
  engine::Resources res(root);
  // Counts how often a factory really runs, which the returned values alone would not show.
  int made = 0;
  const auto make = [&made](int value) {
    return [&made, value]() -> std::shared_ptr<const int> {
      ++made;
      return value != 0 ? std::make_shared<const int>(value) : nullptr;
    };
  };
  const auto first = res.Shared<int>("number:a", make(7));
  ASSERT_NE(first, nullptr);
  // This factory would give 8, but it is not run: the key already has its value.
  EXPECT_EQ(res.Shared<int>("number:a", make(8)), first);
  EXPECT_EQ(res.Shared<int>("number:none", make(0)), nullptr);
  EXPECT_EQ(res.Shared<int>("number:none", make(9)), nullptr) << "a miss is kept too";
  // One run made the 7 and one made the null; the other two calls were answered from what was
  // kept.
  EXPECT_EQ(made, 2);
  // This folder was not created. The factories read no files, so only the change of root matters.
  res.SetRoot(root / "other");
  EXPECT_EQ(*res.Shared<int>("number:a", make(8)), 8);
  // The caller's shared pointer keeps the old value alive after the root has changed.
  EXPECT_EQ(*first, 7);
  EXPECT_EQ(made, 3);
}

TEST_F(ResourcesTest, LinksLeadingOutsideTheRootReadAsNone) {
  // Lies beside the root and not in it, so TearDown does not reach it and the test removes it
  // itself.
  const fs::path outside = root.parent_path() / (root.filename().string() + "_outside.png");
  std::ofstream(outside) << "png";
  fs::create_directories(root / "Pictures");
  fs::create_symlink(outside, root / "Pictures/Escape.png");
  Write("Pictures/Real.png", "png");
  fs::create_symlink(root / "Pictures/Real.png", root / "Pictures/Alias.png");
  engine::Resources res(root);
  EXPECT_FALSE(res.Resolve("Pictures/Escape.png").has_value());
  EXPECT_FALSE(res.Resolve("Pictures/Escape").has_value());
  EXPECT_TRUE(res.Resolve("Pictures/Alias").has_value());
  fs::remove(outside);
}

// A listing leaves out, and names, what it cannot take, and lists the rest.
TEST_F(ResourcesTest, ListingsNameWhatTheyLeaveOut) {
  // A link to itself, so following it never arrives at a file.
  fs::create_symlink("Loop.json", root / "Cards/Creatures/Loop.json");
  fs::create_directories(root / "Cards/Creatures/Folder.json");
  // The folder is reported for its name but still walked, which is why Inner appears among the
  // names.
  Write("Cards/Creatures/Folder.json/Inner.json", "{}");
  Write("Cards/Creatures/Loud.JSON", "{}");
  // The byte 0xff does not occur in valid UTF-8.
  Write("Cards/Creatures/Bad\xff.json", "{}");
  fs::create_directory_symlink(root / "Localisation", root / "Cards/Creatures/Linked");
  engine::Resources res(root);
  std::vector<engine::Resources::Skipped> skipped;
  const auto entries = res.ListFolderRecursive("Cards/Creatures", ".json", &skipped);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Inner", "Zeta"}));
  std::map<std::string, std::string> why;
  for (const auto& s : skipped) why[s.path.filename().string()] = s.reason;
  // Checked before the lookups below, because operator[] would add any name that is not there.
  // notes.txt is not among the five: a different extension is passed over silently, while
  // Loud.JSON, which differs only in case, is named.
  EXPECT_EQ(why.size(), 5u);
  EXPECT_NE(why["Loop.json"].find("loops"), std::string::npos);
  EXPECT_NE(why["Folder.json"].find("folder named like a file"), std::string::npos);
  EXPECT_NE(why["Loud.JSON"].find("extension"), std::string::npos);
  EXPECT_NE(why["Bad\xff.json"].find("UTF-8"), std::string::npos);
  EXPECT_NE(why["Linked"].find("not followed"), std::string::npos);
}

}  // namespace
