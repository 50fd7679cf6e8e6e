/*
 * Keeps the session token as a small JSON object and hands it back as a plain string. Saving fills
 * a temporary file beside the target and renames it over the old one, so a reader finds either the
 * old token or the new one.
 */
#include "platform/online/CredentialFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace vestrel::platform {

std::string CredentialFile::LoadSessionToken() const {
  // A file that cannot be opened is the normal first start and is not logged.
  std::ifstream in(_file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  const auto j = nlohmann::json::parse(text.str(), nullptr, false);
  // The order matters: on a const json, operator[] may only be used for a key that exists.
  if (j.is_discarded() || !j.is_object() || !j.contains("sessionToken") || !j["sessionToken"].is_string()) {
    spdlog::error("the online credentials in {} cannot be read; signing in as a new guest", _file.string());
    return {};
  }
  struct stat st{};
  if (::stat(_file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
    // Someone widened it: narrow it back before anything else reads it.
    ::chmod(_file.c_str(), S_IRUSR | S_IWUSR);
  }
  return j["sessionToken"].get<std::string>();
}

bool CredentialFile::SaveSessionToken(const std::string& token) const {
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  const std::string text = nlohmann::json{{"sessionToken", token}}.dump();
  const std::filesystem::path temp = _file.string() + ".tmp";
  // Created owner-only from the start, so the token is never readable by others, not even briefly.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    spdlog::error("cannot write the online credentials to {}", _file.string());
    return false;
  }
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  // A short write counts as failure.
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Flushed before the rename, so the new name does not point at unwritten data after a crash.
  ok = ::fsync(fd) == 0 && ok;
  ::close(fd);
  if (ok) std::filesystem::rename(temp, _file, ec);
  if (!ok || ec) {
    // The leftover holds the token, so it is removed; the previous file stays in place.
    std::filesystem::remove(temp, ec);
    spdlog::error("cannot write the online credentials to {}", _file.string());
    return false;
  }
  return true;
}

}  // namespace vestrel::platform
