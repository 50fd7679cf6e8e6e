#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public testing::Test {
protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("vestrel_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Cards/Creatures");
    Write("Cards/Creatures/Zeta.json", R"({"a": 1})");
    Write("Cards/Creatures/Alpha.json", R"({"a": 2} // trailing comment)");
    Write("Cards/Creatures/notes.txt", "x");
    Write("Localisation/localisation.csv", "\"key\",\"en\"\n");
    Write("broken.json", "{");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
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
  EXPECT_EQ(res.ListFolder("Cards/Creatures").size(), 3u);
  EXPECT_TRUE(res.ListFolder("Nope").empty());
}

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
  engine::Resources res(root);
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

}  // namespace
