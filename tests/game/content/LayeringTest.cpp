#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The order of the game's folders is written once, in the "layers" block of docs/game.md, top
// first; a folder may include only the folders below it (and itself).
std::vector<std::string> ReadLayers(const fs::path& doc) {
  std::ifstream in(doc);
  std::vector<std::string> layers;
  std::string line;
  bool inBlock = false;
  while (std::getline(in, line)) {
    if (!inBlock && line == "```layers") {
      inBlock = true;
    } else if (inBlock && line == "```") {
      break;
    } else if (inBlock && !line.empty()) {
      layers.push_back(line.substr(0, line.find(' ')));
    }
  }
  return layers;
}

// The index of the layer a path under game/ belongs to (the longest folder that holds it); higher
// is further up. None for a path in no listed folder.
std::optional<int> LayerOf(const std::string& gameRelative, const std::vector<std::string>& topFirst) {
  std::optional<int> found;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < topFirst.size(); ++i) {
    const std::string prefix = topFirst[i] + "/";
    if (gameRelative.starts_with(prefix) && prefix.size() > longest) {
      longest = prefix.size();
      found = static_cast<int>(topFirst.size() - i);
    }
  }
  return found;
}

// Every include that runs against the order: a game folder including one above it, engine/
// including platform/ or game/ (engine/sdl/ may include platform/: the SDL half of a platform
// service lives there, behind the platform interface), platform/ including game/, and a game file
// in no listed folder.
std::vector<std::string> Offenders(const fs::path& source, const std::vector<std::string>& layers) {
  const std::regex include(R"(^\s*#\s*include\s*"((engine|platform|game)/[^"]+)\")");
  std::vector<std::string> offenders;
  for (const char* top : {"engine", "platform", "game"}) {
    if (!fs::is_directory(source / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(source / top)) {
      if (!entry.is_regular_file()) continue;
      const auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string relative = entry.path().lexically_relative(source).generic_string();
      const std::string top_ = top;
      std::optional<int> ownLayer;
      if (top_ == "game") {
        ownLayer = LayerOf(relative.substr(5), layers);
        if (!ownLayer) {
          offenders.push_back(relative + ": in no folder of the declared order");
          continue;
        }
      }
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch match;
        if (line.find("#") == std::string::npos || !std::regex_search(line, match, include)) continue;
        const std::string target = match[1];
        const std::string targetTop = match[2];
        const std::string where = relative + ":" + std::to_string(number) + " includes " + target;
        const bool sdlHalf = relative.rfind("engine/sdl/", 0) == 0 && targetTop == "platform";
        if (top_ == "engine" && (targetTop == "platform" || targetTop == "game") && !sdlHalf) {
          offenders.push_back(where);
        } else if (top_ == "platform" && targetTop == "game") {
          offenders.push_back(where);
        } else if (top_ == "game" && targetTop == "game") {
          const auto targetLayer = LayerOf(target.substr(5), layers);
          if (!targetLayer || *targetLayer > *ownLayer) offenders.push_back(where);
        }
      }
    }
  }
  return offenders;
}

fs::path SourceRoot() { return fs::path(VESTREL_FIXTURES_DIR).parent_path().parent_path(); }

TEST(Layering, NoIncludeRunsAgainstTheDeclaredOrder) {
  const fs::path source = SourceRoot();
  ASSERT_TRUE(fs::is_directory(source / "game")) << source;
  const auto layers = ReadLayers(source / "docs" / "game.md");
  ASSERT_GE(layers.size(), 2u) << "no layers block in docs/game.md";
  EXPECT_EQ(layers.back(), "content") << "the ground floor is game/content";
  const auto offenders = Offenders(source, layers);
  EXPECT_TRUE(offenders.empty()) << "includes against the layers: " << testing::PrintToString(offenders);
}

// The check itself finds each kind of wrong arrow in a small tree of its own.
TEST(Layering, FindsEachKindOfWrongInclude) {
  const fs::path root = fs::temp_directory_path() / ("vestrel_layers_" + std::to_string(static_cast<long>(::getpid())));
  fs::remove_all(root);
  const auto write = [&root](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("game/content/A.h", "#include \"game/cards/B.h\"\n");          // upward
  write("game/cards/B.cpp", "#include \"game/content/A.h\"\n");        // downward: fine
  write("game/combat/effects/E.cpp", "#include \"game/combat/X.h\"\n");  // downward: fine
  write("game/combat/X.cpp", "#include \"game/combat/effects/E.h\"\n");  // upward within combat
  write("game/stray/S.h", "");                                           // in no layer
  write("engine/core/C.cpp", "#include \"game/content/A.h\"\n#include \"platform/P.h\"\n");
  write("platform/P.cpp", "#include \"game/cards/B.h\"\n#include \"engine/core/C.h\"\n");
  const std::vector<std::string> layers{"cards", "combat/effects", "combat", "content"};
  auto offenders = Offenders(root, layers);
  std::sort(offenders.begin(), offenders.end());
  fs::remove_all(root);
  EXPECT_EQ(offenders, (std::vector<std::string>{
                           "engine/core/C.cpp:1 includes game/content/A.h",
                           "engine/core/C.cpp:2 includes platform/P.h",
                           "game/combat/X.cpp:1 includes game/combat/effects/E.h",
                           "game/content/A.h:1 includes game/cards/B.h",
                           "game/stray/S.h: in no folder of the declared order",
                           "platform/P.cpp:1 includes game/cards/B.h",
                       }));
}

}  // namespace
