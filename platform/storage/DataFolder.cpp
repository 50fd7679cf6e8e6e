/*
 * Chooses the per-user data folder, creates it with owner-only rights and tests whether files can
 * be made in it. Default only works out a path and creates nothing; Ensure and CheckWritable make
 * the folder when it is missing. Ensure logs its failures, while CheckWritable hands the reason
 * back to the caller.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

namespace vestrel::platform {

namespace {

namespace fs = std::filesystem;

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  // No HOME (a service or a bare environment): the account's entry still names one.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, hence the fixed size as a fallback.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    // pw_dir points into buffer, so the path has to be built before buffer goes out of scope.
    return found->pw_dir;
  }
  return {};
}

}  // namespace

fs::path DataFolder::Default() {
  fs::path base;
  // An empty value is not an absolute path either, so it also falls through to the home folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const fs::path home = HomeFolder();
    if (home.empty()) {
      spdlog::error("No data folder: neither XDG_DATA_HOME nor a home folder is set");
      return {};
    }
    base = home / ".local" / "share";
  }
  return base / ORGANISATION / APPLICATION;
}

bool DataFolder::Ensure(const fs::path& folder) {
  if (folder.empty()) {
    spdlog::error("No data folder to create");
    return false;
  }
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  if (ec) {
    spdlog::error("Cannot create data folder {}: {}", folder.string(), ec.message());
    return false;
  }
  // A folder that already existed has returned above, so rights its owner chose are not replaced
  // here.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  return true;
}

bool DataFolder::CheckWritable(const fs::path& folder, std::string* why) {
  const auto fail = [why](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  if (folder.empty()) return fail("no data folder");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  // mkostemp writes the chosen name over the X's, so the string must be modifiable and afterwards
  // names the file to unlink. Really making a file also catches a read-only mount, which
  // permission bits would not show.
  std::string pattern = (folder / ".write-check.XXXXXX").string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return fail(std::generic_category().message(errno));
  ::close(fd);
  ::unlink(pattern.c_str());
  return true;
}

}  // namespace vestrel::platform
