/*
 * Finds the PostgreSQL and Redis addresses for the tests, once per process, on the first call to
 * Get. They come from the file named in VESTREL_TEST_SERVICES, or else from scripts/services,
 * which starts private engines whose static owner stops them at exit and removes their folder. If
 * that fails the addresses stay empty, so callers must check them.
 */
#include "store/PrivateEngines.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace vestrel::server {

namespace {

void ReadAddresses(std::istream& in, PrivateEngines& engines) {
  std::string line;
  while (std::getline(in, line)) {
    // Position 9 is just past "postgres " with its space. Lines with other prefixes are passed
    // over.
    if (line.rfind("postgres ", 0) == 0) engines.postgres = line.substr(9);
    if (line.rfind("redis ", 0) == 0) engines.redis = line.substr(6);
  }
}

// Engines started by this process: stopped when it exits.
struct OwnEngines {
  std::filesystem::path root;
  ~OwnEngines() {
    const std::string stop =
        "bash '" VESTREL_SOURCE_DIR "/scripts/services' stop '" + (root / "engines").string() + "' >/dev/null 2>&1";
    if (std::system(stop.c_str()) != 0) std::fprintf(stderr, "could not stop the engines in %s\n", root.c_str());
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

PrivateEngines Start() {
  PrivateEngines engines;
  if (const char* file = std::getenv("VESTREL_TEST_SERVICES"); file && *file) {
    std::ifstream in(file);
    ReadAddresses(in, engines);
    if (engines.postgres.empty()) std::fprintf(stderr, "VESTREL_TEST_SERVICES names %s, which holds no addresses\n", file);
    return engines;
  }
  static std::unique_ptr<OwnEngines> own;
  // mkdtemp writes the final name into this array, so it cannot be a string literal.
  char pattern[] = "/tmp/vestrel-engines-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return engines;
  // Set before the script runs, so a start that fails partway is still stopped and cleaned up.
  own = std::make_unique<OwnEngines>();
  own->root = pattern;
  // The engines may run as another user (PostgreSQL refuses root), who must reach their folder.
  std::filesystem::permissions(own->root, std::filesystem::perms::others_exec | std::filesystem::perms::group_exec,
                               std::filesystem::perm_options::add);
  const std::filesystem::path out = own->root / "addresses";
  const std::string start = "bash '" VESTREL_SOURCE_DIR "/scripts/services' start '" + (own->root / "engines").string() +
                            "' > '" + out.string() + "'";
  if (std::system(start.c_str()) != 0) {
    std::fprintf(stderr, "scripts/services could not start the engines\n");
    return engines;
  }
  std::ifstream in(out);
  ReadAddresses(in, engines);
  return engines;
}

}  // namespace

const PrivateEngines& PrivateEngines::Get() {
  // Threads calling at once wait for one Start; a failed start is not tried again.
  static const PrivateEngines engines = Start();
  return engines;
}

}  // namespace vestrel::server
