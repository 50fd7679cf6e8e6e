#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/content/ContentReport.h"
#include "game/general/SOLibrary.h"

namespace vestrel::test {

// A folder under tests/fixtures.
inline std::filesystem::path FixtureRoot(const std::string& tree) { return std::filesystem::path(VESTREL_FIXTURES_DIR) / tree; }

// The one content tree written for the tests: a small but complete library whose cards, skills,
// items, heroes, settings and tasks each show a case some test checks. Nothing in it is copied
// from assets/, so the shipped content can change without the tests following it.
inline std::filesystem::path MinimalContentRoot() { return FixtureRoot("content"); }

// The one loader of content trees in tests: installs the tree as the live library; every content
// error is a test failure, as the fixture is meant to load cleanly. A scratch copy broken on purpose
// names the kinds of error it expects.
inline bool LoadFixtureLibrary(const std::filesystem::path& root,
                               std::initializer_list<ContentErrorKind> expected = {}) {
  ContentReport report;
  SOLibrary::Reset();
  const engine::Resources resources(root);
  const bool initialized = SOLibrary::Initialize(resources, &report);
  for (const auto& issue : report.errors()) {
    if (std::find(expected.begin(), expected.end(), issue.kind) == expected.end()) {
      ADD_FAILURE() << "fixture content " << root.string() << ": " << issue.ToString();
    }
  }
  return initialized;
}

// The shipped content itself, for the few tests about what ships (it loads cleanly, the golden
// dumps, start-up of the real app); every other test uses the fixture tree.
inline std::filesystem::path ShippedContentRoot() { return std::filesystem::path(VESTREL_ASSETS_DIR); }

// A fresh copy of the minimal tree in a folder of its own, removed again at the end of the test;
// for tests that break content on purpose.
class ScratchContent {
public:
  explicit ScratchContent(const std::string& name) {
    // The process id keeps two builds running the same test apart.
    _root = std::filesystem::temp_directory_path() /
            ("vestrel_library_" + name + "_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(_root);
    std::filesystem::copy(MinimalContentRoot(), _root, std::filesystem::copy_options::recursive);
  }
  ~ScratchContent() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;

  const std::filesystem::path& root() const { return _root; }
  std::filesystem::path operator/(const std::string& relative) const { return _root / relative; }

private:
  std::filesystem::path _root;
};

// Loads the minimal tree into the live library for each test and leaves the library empty after.
class MinimalLibraryTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(LoadFixtureLibrary(MinimalContentRoot())); }
  void TearDown() override { SOLibrary::Reset(); }
};

}  // namespace vestrel::test
