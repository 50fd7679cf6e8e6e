#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Only the backend may include SDL or the backend's own headers: the engine core, the game and the
// platform layer must build and run headless (a platform service that needs SDL has its SDL half in
// engine/sdl, behind the platform interface). A stray include would compile (the include path is
// there) and quietly tie game code to a window.
TEST(SdlContainment, NoSdlIncludeOutsideTheBackend) {
  const std::filesystem::path source = std::filesystem::path(VESTREL_FIXTURES_DIR).parent_path().parent_path();
  ASSERT_TRUE(std::filesystem::is_directory(source / "engine")) << source;
  const std::regex sdlInclude(R"(^\s*#\s*include\s*[<"](SDL2/)?SDL[_.A-Za-z0-9]*\.h[>"])");
  const std::regex backendInclude(R"(^\s*#\s*include\s*"engine/sdl/)");
  std::vector<std::string> offenders;
  for (const char* folder : {"engine", "game", "platform"}) {
    if (!std::filesystem::is_directory(source / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      if (!entry.is_regular_file()) continue;
      auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      auto relative = entry.path().lexically_relative(source).generic_string();
      if (relative.starts_with("engine/sdl/")) continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        bool sdl = line.find("SDL") != std::string::npos && std::regex_search(line, sdlInclude);
        bool backend = line.find("engine/sdl/") != std::string::npos && std::regex_search(line, backendInclude);
        if (sdl || backend) offenders.push_back(relative + ":" + std::to_string(number));
      }
    }
  }
  EXPECT_TRUE(offenders.empty()) << "SDL or engine/sdl included outside engine/sdl: " << testing::PrintToString(offenders);
}

}  // namespace
