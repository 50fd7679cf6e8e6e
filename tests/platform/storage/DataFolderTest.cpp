/*
 * Checks which folder the environment variables lead to, and that creating it gives access to its
 * owner alone. ScopedEnv sets the variables for each case and puts the old values back, so cases
 * do not affect one another or later tests.
 */
#include "platform/storage/DataFolder.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/support/ScratchFolder.h"

namespace vestrel::platform {
namespace {

// Sets (or unsets) an environment variable for one scope.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old) ::setenv(_name, _old->c_str(), 1);
    else ::unsetenv(_name);
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  // The pointer is kept, not the text, so the name must outlive this object; string literals do.
  const char* _name;
  // Empty when the variable was unset, which is restored differently from a variable set to "".
  std::optional<std::string> _old;
};

TEST(DataFolder, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, so "relative/dir" gives the folder under
  // HOME.
  for (const Case& c : {Case{"/data/xdg", "/home/p", "/data/xdg/Vestrel/Vestrel"},
                        Case{nullptr, "/home/p", "/home/p/.local/share/Vestrel/Vestrel"},
                        Case{"", "/home/p", "/home/p/.local/share/Vestrel/Vestrel"},
                        Case{"relative/dir", "/home/p", "/home/p/.local/share/Vestrel/Vestrel"}}) {
    SCOPED_TRACE(c.expected);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::Default(), std::filesystem::path(c.expected));
  }
}

TEST(DataFolder, EnsureMakesAPrivateFolder) {
  test::ScratchFolder scratch;
  const auto folder = scratch / "a/Vestrel/Vestrel";
  ASSERT_TRUE(DataFolder::Ensure(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The mask drops special bits such as set-group-ID, which a parent folder can pass on, and
  // compares just the permissions.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  EXPECT_TRUE(DataFolder::Ensure(folder));
  EXPECT_FALSE(DataFolder::Ensure({}));
}

}  // namespace
}  // namespace vestrel::platform
