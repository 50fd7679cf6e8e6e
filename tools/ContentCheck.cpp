// Loads a content tree the way the game does and reports everything wrong with it.
//   ContentCheck [--partial] [asset-root]     (default: the build's assets folder)
// Prints the number of each kind of definition, every error and every warning (missing
// pictures), and exits with 1 when there is any error. The game's content must use every effect
// kind, target kind, trigger, passive effect and computer target choice; --partial checks a tree
// that is not the whole game (a test tree) without asking for that.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/general/ContentCheck.h"

int main(int argc, char** argv) {
  auto coverage = vestrel::ContentCheck::Coverage::EveryKind;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--partial") {
    coverage = vestrel::ContentCheck::Coverage::Optional;
    args.erase(args.begin());
  }
  if (args.size() > 1 || (args.size() == 1 && (args[0] == "-h" || args[0] == "--help" || args[0].starts_with("-")))) {
    fmt::print(stderr, "usage: {} [--partial] [asset-root]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root =
      args.size() == 1 ? std::filesystem::path(args[0]) : std::filesystem::path(VESTREL_ASSETS_DIR);
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    fmt::print(stderr, "ContentCheck: {} is not a folder\n", root.string());
    return 2;
  }
  // The report below says it all; the loaders' own log lines would only repeat it.
  spdlog::set_level(spdlog::level::off);

  const auto result = vestrel::ContentCheck::Run(root, coverage);
  fmt::print("Content under {}\n", root.string());
  for (const auto& [kind, count] : result.counts) {
    fmt::print("  {:>4}  {}\n", count, kind);
  }

  const auto warnings = result.report.warnings();
  const auto errors = result.report.errors();
  for (const auto& warning : warnings) {
    fmt::print("warning: {}\n", warning.ToString());
  }
  std::map<std::string_view, int> byKind;
  for (const auto& error : errors) {
    fmt::print("error: {}\n", error.ToString());
    ++byKind[vestrel::ToString(error.kind)];
  }
  fmt::print("{} error(s), {} warning(s)\n", errors.size(), warnings.size());
  for (const auto& [kind, count] : byKind) {
    fmt::print("  {:>4}  {}\n", count, kind);
  }
  return errors.empty() ? 0 : 1;
}
