#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vestrel::platform {

// Replaces a file so that a crash at any moment leaves either the old or the new contents whole:
// the bytes go to a temporary file beside the target, the temporary file is flushed to disk, renamed
// over the target, and the folder is flushed so the rename itself is on disk.
//
//   AtomicFile file(path);
//   if (file.Write(text) && file.Commit()) ...   // or AtomicFile::WriteWhole(path, text)
//
// Until Commit the target is untouched; dropping the object without Commit removes the temporary
// file. A crash between the two leaves at most a stray "<name>.tmp.XXXXXX" beside the target, which
// RemoveLeftovers clears later. Failures are logged and returned as false.
class AtomicFile {
public:
  // With `error` given, a failure is described there instead of logged (the caller decides how
  // often a repeated failure is worth a line).
  explicit AtomicFile(std::filesystem::path target, std::string* error = nullptr);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends to the temporary file (made, with its folder, on the first write).
  bool Write(std::string_view bytes);
  // Flushes the temporary file, renames it over the target and flushes the folder. Once only.
  bool Commit();
  // Leaves the temporary file on disk as a crash would (tests).
  void Abandon();

  const std::filesystem::path& target() const { return _target; }
  const std::filesystem::path& temporaryPath() const { return _temporary; }

  // The whole of `bytes` as the target's new contents.
  static bool WriteWhole(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);
  // The file's bytes; none when it does not exist (quietly) or cannot be read (logged).
  static std::optional<std::string> ReadWhole(const std::filesystem::path& file);
  // Renames a file and flushes its folder. False, logged, when the rename fails.
  static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // Removes temporary files that a crashed write left beside the target, when older than
  // `minimumAge` (a younger one may belong to a write in progress in another process). Of the
  // younger ones at most `keepYoung` stay, the newest: more than that are not writes in progress
  // but leftovers piling up on a disk that keeps failing.
  static void RemoveLeftovers(const std::filesystem::path& target,
                              std::chrono::seconds minimumAge = std::chrono::minutes(10),
                              std::size_t keepYoung = KEEP_YOUNG_LEFTOVERS);
  static constexpr std::size_t KEEP_YOUNG_LEFTOVERS = 2;
  // Flushes a folder's entries (creations, renames) to disk.
  static bool SyncFolder(const std::filesystem::path& folder);

private:
  bool Open();
  void Discard();
  void Fail(std::string message);

  std::filesystem::path _target;
  std::filesystem::path _temporary;
  std::string* _error = nullptr;
  int _fd = -1;
  bool _failed = false;
  bool _committed = false;
  bool _abandoned = false;
};

}  // namespace vestrel::platform
