#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel::platform {

// The local key-value save store: one file of keyed texts (a JSON object, key -> text) and one
// backup copy of it, in the player's data folder. Every write replaces the file atomically
// (AtomicFile), so a crash leaves the old or the new file whole.
//
// Nothing here overwrites a file that does not read back as the store's format (a damaged file):
// Save refuses, CopyToBackup never copies it, RestoreBackup keeps it aside first. MoveAside puts a
// damaged file and its backup under timestamped names so a fresh start loses nothing. Reading never
// changes a file. Failures are logged and returned as false or none.
//
// Single-threaded; one writer per file. Every operation reads the file again and parses it only
// when it differs from what the store last read or wrote, so changes made behind its back count.
class LocalSaveStore {
public:
  static constexpr const char* DEFAULT_FILE_NAME = "save.json";
  // Of each kind of kept-aside copy ("replaced", "damaged", "unreadable") the newest this many stay;
  // a disk that keeps failing must not fill up with copies of the same save.
  static constexpr std::size_t KEPT_ASIDE_COPIES = 3;

  // Writes one file whole; false with the reason in `error` (AtomicFile::WriteWhole by default;
  // tests put a failing disk in its place).
  using Writer = std::function<bool(const std::filesystem::path& target, std::string_view bytes, std::string* error)>;

  enum class RestoreResult : std::uint8_t {
    Restored,       // the backup is in place of the default file
    NoBackup,       // there is no backup
    BackupDamaged,  // the backup does not read back as a store file
    NotWritten,     // a good backup, but it could not be put in place (the reason is logged)
  };

  // In DataFolder::Default().
  LocalSaveStore();
  // fileName is the default file; its backup is "<stem>_backup<extension>" beside it.
  explicit LocalSaveStore(std::filesystem::path folder, std::string fileName = DEFAULT_FILE_NAME);

  // Stores the text under the key in the default file, keeping the other entries.
  bool Save(const std::string& key, std::string_view text);
  // The text under the key; none when the file is missing or damaged or has no such entry.
  std::optional<std::string> Load(const std::string& key);
  bool DefaultFileExists() const;
  bool BackupExists() const;
  // The default file exists but does not read back as a store file (or cannot be read at all).
  bool DefaultFileDamaged();

  // Copies the default file to its backup, only when it reads back whole.
  bool CopyToBackup();
  // Puts the backup over the default file. A default file that differs from the backup is kept
  // aside (timestamped) rather than lost; one that cannot be read at all (a folder in its place, no
  // read permission) is moved aside as "unreadable" first.
  RestoreResult RestoreBackup();
  // The backup's text under the key, read where it lies; none when missing, damaged or absent.
  std::optional<std::string> LoadBackup(const std::string& key) const;
  // Moves the default file and its backup (those that exist) to timestamped names beside them:
  // "<stem>.damaged-YYYYMMDD-HHMMSS<extension>". Returns the new paths; failures are logged.
  std::vector<std::filesystem::path> MoveAside(
      std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

  void SetWriter(Writer writer);
  // Consecutive failed writes since the last one that worked (0 while writing works).
  int failedWrites() const { return _failedWrites; }

  const std::filesystem::path& folder() const { return _folder; }
  const std::filesystem::path& filePath() const { return _file; }
  const std::filesystem::path& backupPath() const { return _backup; }

  // Parses a store file's text into its entries; none when it is not a JSON object of texts.
  // `why` (optional) receives the reason.
  static std::optional<std::map<std::string, std::string>> ParseEntries(std::string_view text,
                                                                        std::string* why = nullptr);
  // The file form of the entries; none (logged) when a text is not valid UTF-8.
  static std::optional<std::string> SerialiseEntries(const std::map<std::string, std::string>& entries);
  // "<stem>.<label>-YYYYMMDD-HHMMSS<extension>" beside the file, numbered when that name is taken.
  static std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view label,
                                         std::chrono::system_clock::time_point when);
  // Removes all but the `keep` newest "<stem>.<label>-*<extension>" copies beside the file.
  static void PruneAside(const std::filesystem::path& file, std::string_view label, std::size_t keep);

private:
  enum class FileState { Unknown, Missing, Whole, Damaged, Unreadable };

  // Reads the default file and brings the cache in line with the disk (parsing only what changed).
  FileState Refresh();
  bool PrepareWrite();
  void Forget();
  // Writes through the writer. The first failure of a run of failures with the same reason is
  // logged, the rest only counted, so a full disk gives one line and not one per save.
  bool Write(const std::filesystem::path& target, std::string_view bytes);

  std::filesystem::path _folder;
  std::filesystem::path _file;
  std::filesystem::path _backup;
  FileState _state = FileState::Unknown;
  std::map<std::string, std::string> _entries;
  std::string _fileText;  // the default file's bytes, when whole
  bool _leftoversChecked = false;
  Writer _writer;
  std::string _lastFailure;
  int _failedWrites = 0;
};

}  // namespace vestrel::platform
