/*
 * Gives a test a real folder on disk that lives exactly as long as the ScratchFolder object, with
 * small helpers to write, read and list files in it.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace vestrel::test {

// A fresh folder of its own for one test, removed afterwards.
class ScratchFolder {
public:
  ScratchFolder() {
    // mkdtemp replaces the six X in place with characters that make the name unique, so it needs
    // this writable string, and the result is read back from it.
    std::string pattern = (std::filesystem::temp_directory_path() / "vestrel_platform_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
    _root = pattern;
  }
  ~ScratchFolder() {
    // The overload with an error code reports a failed removal through ec, so the destructor does
    // not throw for it.
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  // A copy would hold the same path, and the first of the two to be destroyed would delete the
  // folder under the other.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return _root; }
  std::filesystem::path operator/(std::string_view relative) const { return _root / relative; }

  // The names of the files directly inside (or inside `sub`).
  std::set<std::string> Names(std::string_view sub = {}) const {
    std::set<std::string> names;
    std::error_code ec;
    // Lists one level only, subfolders included. A folder that cannot be opened gives an empty
    // set, because the error goes into ec.
    for (const auto& entry : std::filesystem::directory_iterator(sub.empty() ? _root : _root / sub, ec)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

private:
  std::filesystem::path _root;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  // Missing parent folders are made first, since an ofstream creates the file but not its folder.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vestrel::test
