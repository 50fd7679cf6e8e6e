/*
 * Takes each cloud call through three steps: the caller's thread queues a job, the one worker
 * thread checks the request and does the file work, and Poll runs the function that the job
 * returned, which completes the call. _mutex guards both queues, the running count and the stop
 * flag, and is released while a job or a completion runs. Jobs check the request before the
 * folder, so a bad key gives a validation error even when no folder is set.
 */
#include "platform/cloud/FolderCloudKeyValueStore.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "platform/cloud/CloudKeyValueRules.h"
#include "platform/cloud/CloudStoreUnavailable.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace vestrel::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view EXTENSION = ".json";
constexpr std::size_t MAX_PLAIN_ID_LENGTH = 128;

CloudSaveError StoreError(std::string message) { return {CloudSaveErrorKind::Other, std::move(message)}; }

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

template <class T>
std::function<void()> Failing(std::shared_ptr<CloudCall<T>> call, CloudSaveError error) {
  // Mutable so that the error can be moved out; the function is meant to run once.
  return [call = std::move(call), error = std::move(error)]() mutable { call->Fail(std::move(error)); };
}

template <class T>
std::function<void()> Unavailable(std::shared_ptr<CloudCall<T>> call, const fs::path& folder) {
  return [call = std::move(call), what = fmt::format("no cloud folder ({})", folder.string())] {
    call->Fail(std::make_exception_ptr(CloudStoreUnavailable(what)));
  };
}

}  // namespace

FolderCloudKeyValueStore::FolderCloudKeyValueStore(fs::path folder)
    : _folder(std::move(folder)), _worker([this] { WorkerLoop(); }) {}

FolderCloudKeyValueStore::~FolderCloudKeyValueStore() {
  {
    // Set under the mutex, or the worker could test its condition, miss the change and then sleep
    // through the wake-up.
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  // The worker leaves only once _jobs is empty. Completions that no Poll has collected by now are
  // dropped, so their calls never turn done.
  _worker.join();
}

fs::path FolderCloudKeyValueStore::PlayerFolder(const fs::path& dataFolder, std::string_view playerId) {
  // CheckKey returns nullopt for a valid key, hence the negation. For example "player_7" keeps its
  // name, while "a/b" becomes "sha256-" and the hash.
  const bool plain = !playerId.empty() && playerId.size() <= MAX_PLAIN_ID_LENGTH && playerId != "." && playerId != ".." &&
                     !CloudKeyValueRules::CheckKey(playerId);
  return dataFolder / "cloud" / (plain ? std::string(playerId) : "sha256-" + Sha256Hex(playerId));
}

fs::path FolderCloudKeyValueStore::FileFor(const std::string& key) const { return _folder / (key + std::string(EXTENSION)); }

void FolderCloudKeyValueStore::Queue(Job job) {
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void FolderCloudKeyValueStore::WorkerLoop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
    if (_jobs.empty()) return;  // stopping, and nothing left to do
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // Counted before the lock is released, so WaitForWork does not take an empty queue for
    // finished work while this job is still in hand.
    ++_running;
    lock.unlock();
    // Runs unlocked, so Queue and Poll need not wait for the disk. A job must not throw: an
    // exception leaving the thread would end the process.
    std::function<void()> finish = job();
    lock.lock();
    --_running;
    // Stored before _idle is notified, so a Poll after a successful WaitForWork finds the
    // completion.
    _finished.push_back(std::move(finish));
    if (_jobs.empty() && _running == 0) _idle.notify_all();
  }
}

bool FolderCloudKeyValueStore::WaitForWork(std::chrono::milliseconds timeout) {
  std::unique_lock lock(_mutex);
  return _idle.wait_for(lock, timeout, [this] { return _jobs.empty() && _running == 0; });
}

void FolderCloudKeyValueStore::Poll() {
  std::deque<std::function<void()>> finished;
  {
    std::lock_guard lock(_mutex);
    // The swap lets the completions run without the lock. Their listeners may make new calls,
    // which lock _mutex again through Queue.
    finished.swap(_finished);
  }
  for (auto& finish : finished) finish();
}

std::shared_ptr<CloudCompletion> FolderCloudKeyValueStore::ForceSave(Values values) {
  auto call = std::make_shared<CloudCompletion>();
  // The job may use this because the destructor joins the worker before any member goes. The
  // shared call lives on even if the caller drops it.
  Queue([this, call, values = std::move(values)]() -> std::function<void()> {
    if (auto error = CloudKeyValueRules::CheckValues(values)) return Failing(call, std::move(*error));
    if (_folder.empty()) return Unavailable(call, _folder);
    // An empty save creates no folder and still succeeds.
    if (!values.empty() && !DataFolder::Ensure(_folder)) return Failing(call, StoreError("cannot create the cloud folder"));
    for (const auto& [key, value] : values) {
      if (!_leftoversChecked) AtomicFile::RemoveLeftovers(FileFor(key));
      // The first failed write ends the save and earlier keys stay written: with a, b and c, a
      // failure at b leaves a new and c untouched.
      if (!AtomicFile::WriteWhole(FileFor(key), value)) {
        return Failing(call, StoreError(fmt::format("cannot store \"{}\"", key)));
      }
    }
    _leftoversChecked = true;
    return [call] { call->Succeed({}); };
  });
  return call;
}

std::shared_ptr<CloudCall<ICloudKeyValueStore::Values>> FolderCloudKeyValueStore::Load(std::set<std::string> keys) {
  auto call = std::make_shared<CloudCall<Values>>();
  Queue([this, call, keys = std::move(keys)]() -> std::function<void()> {
    if (auto error = CloudKeyValueRules::CheckKeys(keys)) return Failing(call, std::move(*error));
    if (_folder.empty()) return Unavailable(call, _folder);
    Values found;
    for (const std::string& key : keys) {
      std::optional<std::string> text = AtomicFile::ReadWhole(FileFor(key));
      if (text) {
        found.emplace(key, std::move(*text));
        continue;
      }
      std::error_code ec;
      // A key without a file is just left out of the result. A file that exists but could not be
      // read fails the whole load, so it is not mistaken for a missing key.
      if (fs::exists(FileFor(key), ec)) return Failing(call, StoreError(fmt::format("cannot read \"{}\"", key)));
    }
    return [call, found = std::move(found)]() mutable { call->Succeed(std::move(found)); };
  });
  return call;
}

std::shared_ptr<CloudCompletion> FolderCloudKeyValueStore::ForceDelete(std::string key) {
  auto call = std::make_shared<CloudCompletion>();
  Queue([this, call, key = std::move(key)]() -> std::function<void()> {
    if (auto error = CloudKeyValueRules::CheckKey(key)) return Failing(call, std::move(*error));
    if (_folder.empty()) return Unavailable(call, _folder);
    std::error_code ec;
    // For a missing file remove returns false and leaves ec clear, so the call succeeds without a
    // folder sync.
    if (fs::remove(FileFor(key), ec)) AtomicFile::SyncFolder(_folder);
    if (ec) return Failing(call, StoreError(fmt::format("cannot delete \"{}\": {}", key, ec.message())));
    return [call] { call->Succeed({}); };
  });
  return call;
}

std::shared_ptr<CloudCall<std::vector<std::string>>> FolderCloudKeyValueStore::ListAllKeys() {
  auto call = std::make_shared<CloudCall<std::vector<std::string>>>();
  Queue([this, call]() -> std::function<void()> {
    if (_folder.empty()) return Unavailable(call, _folder);
    std::vector<std::string> keys;
    std::error_code ec;
    fs::directory_iterator it(_folder, ec);
    // A folder that does not exist yet means nothing was saved: ec stays set, the loop is skipped
    // and the list is empty.
    if (ec && ec != std::errc::no_such_file_or_directory) {
      return Failing(call, StoreError(fmt::format("cannot list the cloud folder: {}", ec.message())));
    }
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::path& path = it->path();
      if (path.extension() != EXTENSION) continue;  // temporary files and anything a person put there
      const std::string key = path.stem().string();
      std::error_code typeError;
      if (!CloudKeyValueRules::CheckKey(key) && it->is_regular_file(typeError)) keys.push_back(key);
    }
    // Directory order is unspecified; sorting gives the key order the interface promises.
    std::sort(keys.begin(), keys.end());
    return [call, keys = std::move(keys)]() mutable { call->Succeed(std::move(keys)); };
  });
  return call;
}

}  // namespace vestrel::platform
