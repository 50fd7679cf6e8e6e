/*
 * Replaces a file as a whole: the bytes go to a temporary file in the target's folder, are flushed
 * to disk, and the temporary is renamed over the target, so a reader finds the old contents or the
 * new ones. Write opens the temporary on first use, Commit puts it in place, and the destructor
 * removes it if neither Commit nor Abandon has settled its fate. RemoveLeftovers clears
 * temporaries that interrupted writes left behind.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>
#include <algorithm>

#include <fmt/format.h>

#include <spdlog/spdlog.h>

namespace vestrel::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TEMPORARY_MARK = ".tmp.";
constexpr std::size_t TEMPORARY_SUFFIX_LENGTH = 6;  // mkstemp's XXXXXX

std::string ErrnoText(int error) { return std::generic_category().message(error); }

fs::path FolderOf(const fs::path& file) {
  const fs::path parent = file.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, std::string* error) : _target(std::move(target)), _error(error) {}

void AtomicFile::Fail(std::string message) {
  if (_error != nullptr) {
    *_error = std::move(message);
  } else {
    spdlog::error("{}", message);
  }
}

AtomicFile::~AtomicFile() {
  if (!_committed && !_abandoned) Discard();
}

bool AtomicFile::Open() {
  const fs::path folder = FolderOf(_target);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Fail(fmt::format("Cannot create folder {}: {}", folder.string(), ec.message()));
    return false;
  }
  // The temporary sits beside the target because rename cannot cross file systems. "save.json"
  // becomes "save.json.tmp." plus six characters that mkostemp writes into the buffer, which must
  // therefore be writable and end in a null.
  std::string pattern = (folder / _target.filename()).string();
  pattern += TEMPORARY_MARK;
  pattern += "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  _fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (_fd < 0) {
    Fail(fmt::format("Cannot write {}: no temporary file ({})", _target.string(), ErrnoText(errno)));
    return false;
  }
  _temporary = fs::path(buffer.data());
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  // A failure is final: Discard has closed the descriptor, and a further Write would otherwise
  // open a new temporary that lacks the earlier bytes.
  if (_failed || _committed) return false;
  if (_fd < 0 && !Open()) {
    _failed = true;
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(_fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(fmt::format("Cannot write {}: {}", _target.string(), ErrnoText(errno)));
      _failed = true;
      Discard();
      return false;
    }
    // write may take fewer bytes than offered: if it takes 4 of 10, the loop offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (_failed || _committed) return false;
  if (_fd < 0 && !Write({})) return false;  // an empty file is still a file
  // Flushed before the rename; otherwise a power loss could leave the target's name on contents
  // that never reached the disk.
  if (::fsync(_fd) != 0) {
    Fail(fmt::format("Cannot flush {} to disk: {}", _target.string(), ErrnoText(errno)));
    _failed = true;
    Discard();
    return false;
  }
  // The descriptor is given up before close, whatever close returns, so that Discard cannot close
  // the same number again.
  const int fd = std::exchange(_fd, -1);
  if (::close(fd) != 0) {
    Fail(fmt::format("Cannot close {}: {}", _temporary.string(), ErrnoText(errno)));
    _failed = true;
    Discard();
    return false;
  }
  if (std::rename(_temporary.c_str(), _target.c_str()) != 0) {
    Fail(fmt::format("Cannot replace {}: {}", _target.string(), ErrnoText(errno)));
    _failed = true;
    Discard();
    return false;
  }
  _committed = true;
  // The new contents are in place either way; without the folder flush only the rename's
  // durability is in doubt, which the next write repeats.
  SyncFolder(FolderOf(_target));
  return true;
}

// Leaves the temporary on disk, as an interrupted write would, and bars further Write and Commit
// calls.
void AtomicFile::Abandon() {
  if (_fd >= 0) ::close(std::exchange(_fd, -1));
  _abandoned = true;
  _failed = true;
}

void AtomicFile::Discard() {
  if (_fd >= 0) ::close(std::exchange(_fd, -1));
  if (!_temporary.empty()) {
    std::error_code ec;
    fs::remove(_temporary, ec);
    _temporary.clear();
  }
}

bool AtomicFile::WriteWhole(const fs::path& target, std::string_view bytes, std::string* error) {
  AtomicFile file(target, error);
  return file.Write(bytes) && file.Commit();
}

// A missing file gives none without a log line; an empty file gives an empty string. The size from
// fstat only reserves memory: the loop reads until the end, even if the file has grown meanwhile.
std::optional<std::string> AtomicFile::ReadWhole(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) spdlog::error("Cannot read {}: {}", file.string(), ErrnoText(errno));
    return std::nullopt;
  }
  std::string contents;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) contents.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      spdlog::error("Cannot read {}: {}", file.string(), ErrnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    contents.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return contents;
}

bool AtomicFile::Rename(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    spdlog::error("Cannot move {} to {}: {}", from.string(), to.string(), ErrnoText(errno));
    return false;
  }
  SyncFolder(FolderOf(to));
  // A move changes the entries of both folders, so the source folder is flushed too when it is a
  // different one.
  if (FolderOf(from) != FolderOf(to)) SyncFolder(FolderOf(from));
  return true;
}

// Young temporaries may belong to a write still running, so the newest keepYoung of them stay.
// With a minimum age of 60 minutes, keepYoung 2 and files aged 120, 50, 20 and 5 minutes, the
// first goes in the loop and the second after the sort.
void AtomicFile::RemoveLeftovers(const fs::path& target, std::chrono::seconds minimumAge, std::size_t keepYoung) {
  const std::string prefix = target.filename().string() + std::string(TEMPORARY_MARK);
  std::error_code ec;
  fs::directory_iterator it(FolderOf(target), ec);
  if (ec) return;  // no folder, nothing left over
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::pair<fs::file_time_type, fs::path>> young;
  std::size_t removed = 0;
  const auto remove = [&removed](const fs::path& path) {
    std::error_code removeError;
    if (fs::remove(path, removeError)) ++removed;
  };
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    // For "save.json" the prefix has 14 characters, so only names of 20 can match;
    // "save.json.tmp.old" is left alone.
    if (name.size() != prefix.size() + TEMPORARY_SUFFIX_LENGTH || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code timeError;
    const auto written = fs::last_write_time(it->path(), timeError);
    if (timeError) continue;
    if (now - written < minimumAge) {
      young.emplace_back(written, it->path());
    } else {
      remove(it->path());
    }
  }
  if (young.size() > keepYoung) {
    std::sort(young.begin(), young.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = keepYoung; i < young.size(); ++i) remove(young[i].second);
  }
  if (removed > 0) {
    spdlog::info("Removed {} temporary file(s) of {}, left by interrupted writes", removed, target.string());
  }
}

// A rename changes the folder, not the file, so it takes an fsync of the folder itself to make it
// last through a power loss.
bool AtomicFile::SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    spdlog::warn("Cannot open folder {} to flush it: {}", folder.string(), ErrnoText(errno));
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) spdlog::warn("Cannot flush folder {}: {}", folder.string(), ErrnoText(errno));
  ::close(fd);
  return ok;
}

}  // namespace vestrel::platform
