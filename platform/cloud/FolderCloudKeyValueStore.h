#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/cloud/ICloudKeyValueStore.h"

namespace vestrel::platform {

// A cloud store kept in a folder on this machine, one file "<key>.json" per key, so the game's
// cloud path runs for real without a network service. Files are written atomically (AtomicFile).
//
// The file work runs on a worker thread of its own, one call after another in the order made;
// results wait there until Poll completes their calls on the main thread. A save of several keys
// writes each file atomically, not all of them as one.
class FolderCloudKeyValueStore final : public ICloudKeyValueStore {
public:
  explicit FolderCloudKeyValueStore(std::filesystem::path folder);
  // Finishes the work already asked for (a save at quit still reaches the disk), then stops.
  ~FolderCloudKeyValueStore() override;
  FolderCloudKeyValueStore(const FolderCloudKeyValueStore&) = delete;
  FolderCloudKeyValueStore& operator=(const FolderCloudKeyValueStore&) = delete;

  // The folder of one player's store inside the data folder: "<data>/cloud/<player id>". An id
  // that is not plainly a file name (other characters, too long) is replaced by its SHA-256 in hex.
  static std::filesystem::path PlayerFolder(const std::filesystem::path& dataFolder, std::string_view playerId);

  std::shared_ptr<CloudCompletion> ForceSave(Values values) override;
  std::shared_ptr<CloudCall<Values>> Load(std::set<std::string> keys) override;
  std::shared_ptr<CloudCompletion> ForceDelete(std::string key) override;
  std::shared_ptr<CloudCall<std::vector<std::string>>> ListAllKeys() override;
  void Poll() override;

  // Blocks until the work of every call made so far is done (their completions still wait for
  // Poll). False when the timeout passed first.
  bool WaitForWork(std::chrono::milliseconds timeout);

  const std::filesystem::path& folder() const { return _folder; }

private:
  // Runs on the worker; returns what completes the call on the main thread.
  using Job = std::function<std::function<void()>()>;

  void Queue(Job job);
  void WorkerLoop();
  std::filesystem::path FileFor(const std::string& key) const;

  std::filesystem::path _folder;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Job> _jobs;
  std::deque<std::function<void()>> _finished;
  std::size_t _running = 0;
  bool _stopping = false;
  bool _leftoversChecked = false;  // worker only
  std::thread _worker;             // last: starts once everything above exists
};

}  // namespace vestrel::platform
