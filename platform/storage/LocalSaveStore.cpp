#include "platform/storage/LocalSaveStore.h"

#include <ctime>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace vestrel::platform {

namespace {

namespace fs = std::filesystem;

fs::path BackupNameFor(const fs::path& file) {
  fs::path name = file.stem();
  name += "_backup";
  name += file.extension();
  return file.parent_path() / name;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

LocalSaveStore::LocalSaveStore() : LocalSaveStore(DataFolder::Default()) {}

LocalSaveStore::LocalSaveStore(fs::path folder, std::string fileName)
    : _folder(std::move(folder)), _file(_folder / fileName), _backup(BackupNameFor(_file)) {}

std::optional<std::map<std::string, std::string>> LocalSaveStore::ParseEntries(std::string_view text,
                                                                               std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<std::map<std::string, std::string>> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    return fail(error.what());
  }
  if (!parsed.is_object()) return fail("not a JSON object");
  std::map<std::string, std::string> entries;
  for (auto& [key, value] : parsed.items()) {
    if (!value.is_string()) return fail(fmt::format("entry \"{}\" is not a text", key));
    entries.emplace(key, value.get_ref<std::string&>());
  }
  return entries;
}

std::optional<std::string> LocalSaveStore::SerialiseEntries(const std::map<std::string, std::string>& entries) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, text] : entries) object[key] = text;
  try {
    return object.dump(2);
  } catch (const nlohmann::json::exception& error) {
    spdlog::error("Cannot write save entries: {}", error.what());
    return std::nullopt;
  }
}

fs::path LocalSaveStore::AsideName(const fs::path& file, std::string_view label,
                                   std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = fmt::format("{}.{}-{}", file.stem().string(), label, stamp);
  const std::string extension = file.extension().string();
  fs::path candidate = file.parent_path() / (base + extension);
  for (int n = 2; Exists(candidate) && n < 10000; ++n) {
    candidate = file.parent_path() / fmt::format("{}-{}{}", base, n, extension);
  }
  return candidate;
}

LocalSaveStore::FileState LocalSaveStore::Refresh() {
  std::optional<std::string> bytes = AtomicFile::ReadWhole(_file);
  if (!bytes) {
    _entries.clear();
    _fileText.clear();
    _state = Exists(_file) ? FileState::Unreadable : FileState::Missing;
    return _state;
  }
  if ((_state == FileState::Whole || _state == FileState::Damaged) && *bytes == _fileText) return _state;
  std::string why;
  if (auto entries = ParseEntries(*bytes, &why)) {
    _entries = std::move(*entries);
    _state = FileState::Whole;
  } else {
    spdlog::error("Save file {} is damaged: {}", _file.string(), why);
    _entries.clear();
    _state = FileState::Damaged;
  }
  _fileText = std::move(*bytes);
  return _state;
}

void LocalSaveStore::Forget() {
  _state = FileState::Unknown;
  _entries.clear();
  _fileText.clear();
}

bool LocalSaveStore::PrepareWrite() {
  if (!DataFolder::Ensure(_folder)) return false;
  if (!_leftoversChecked) {
    _leftoversChecked = true;
    AtomicFile::RemoveLeftovers(_file);
    AtomicFile::RemoveLeftovers(_backup);
  }
  return true;
}

bool LocalSaveStore::Save(const std::string& key, std::string_view text) {
  const FileState state = Refresh();
  if (state == FileState::Damaged || state == FileState::Unreadable) {
    spdlog::error("Not saving \"{}\": {} cannot be read back and is kept as it is", key, _file.string());
    return false;
  }
  if (!PrepareWrite()) return false;
  std::map<std::string, std::string> entries = _entries;
  entries[key] = std::string(text);
  std::optional<std::string> serialised = SerialiseEntries(entries);
  if (!serialised || !AtomicFile::WriteWhole(_file, *serialised)) return false;
  _entries = std::move(entries);
  _fileText = std::move(*serialised);
  _state = FileState::Whole;
  return true;
}

std::optional<std::string> LocalSaveStore::Load(const std::string& key) {
  if (Refresh() != FileState::Whole) return std::nullopt;
  const auto found = _entries.find(key);
  if (found == _entries.end()) return std::nullopt;
  return found->second;
}

bool LocalSaveStore::DefaultFileExists() const { return Exists(_file); }

bool LocalSaveStore::BackupExists() const { return Exists(_backup); }

bool LocalSaveStore::DefaultFileDamaged() {
  const FileState state = Refresh();
  return state == FileState::Damaged || state == FileState::Unreadable;
}

bool LocalSaveStore::CopyToBackup() {
  switch (Refresh()) {
    case FileState::Whole:
      break;
    case FileState::Missing:
      spdlog::warn("No save file {} to back up", _file.string());
      return false;
    case FileState::Damaged:
    case FileState::Unreadable:
    case FileState::Unknown:
      spdlog::error("Not backing up {}: it cannot be read back", _file.string());
      return false;
  }
  return PrepareWrite() && AtomicFile::WriteWhole(_backup, _fileText);
}

bool LocalSaveStore::RestoreBackup() {
  std::optional<std::string> backup = AtomicFile::ReadWhole(_backup);
  if (!backup) return false;  // none, or unreadable (logged)
  std::string why;
  std::optional<std::map<std::string, std::string>> entries = ParseEntries(*backup, &why);
  if (!entries) {
    spdlog::error("Backup {} is damaged: {}; not restoring it", _backup.string(), why);
    return false;
  }
  const FileState state = Refresh();
  if (state == FileState::Unreadable) {
    spdlog::error("Not restoring the backup over {}: the file cannot be read to keep it", _file.string());
    return false;
  }
  if (!PrepareWrite()) return false;
  if (state != FileState::Missing && _fileText != *backup) {
    // The file may hold the only copy of something (a newer save, a hand edit): keep it.
    const fs::path aside = AsideName(_file, state == FileState::Damaged ? "damaged" : "replaced",
                                     std::chrono::system_clock::now());
    if (!AtomicFile::WriteWhole(aside, _fileText)) {
      spdlog::error("Not restoring the backup over {}: cannot keep the file aside", _file.string());
      return false;
    }
    spdlog::warn("Kept {} as {} before restoring its backup", _file.string(), aside.string());
  }
  if (!AtomicFile::WriteWhole(_file, *backup)) return false;
  _entries = std::move(*entries);
  _fileText = std::move(*backup);
  _state = FileState::Whole;
  return true;
}

std::vector<fs::path> LocalSaveStore::MoveAside(std::chrono::system_clock::time_point when) {
  std::vector<fs::path> moved;
  for (const fs::path& path : {_file, _backup}) {
    if (!Exists(path)) continue;
    const fs::path aside = AsideName(path, "damaged", when);
    if (AtomicFile::Rename(path, aside)) moved.push_back(aside);
  }
  Forget();
  return moved;
}

}  // namespace vestrel::platform
