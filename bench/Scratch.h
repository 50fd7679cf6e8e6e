#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vestrel::bench {

// A fresh folder for a benchmark's files, under $VESTREL_BENCH_DIR, else the system's temporary
// folder; removed with all it holds at the end. Empty when it could not be made.
class Scratch {
public:
  explicit Scratch(const char* prefix) {
    const char* where = std::getenv("VESTREL_BENCH_DIR");
    const std::filesystem::path base =
        where != nullptr ? std::filesystem::path(where) : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return _path; }

private:
  std::filesystem::path _path;
};

}  // namespace vestrel::bench
