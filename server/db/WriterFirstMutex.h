#pragma once

#include <pthread.h>

#include <system_error>

namespace vestrel::server::db {

// A reader-writer lock under which a waiting writer goes before readers that come after it, so a
// steady stream of reads cannot hold a write back (the C library's default lets readers in while
// a writer waits). Not recursive: a thread holding it shared must not take it shared again.
// Usable with std::unique_lock and std::shared_lock.
class WriterFirstMutex {
public:
  WriterFirstMutex() {
    pthread_rwlockattr_t attr;
    pthread_rwlockattr_init(&attr);
    pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    const int made = pthread_rwlock_init(&_lock, &attr);
    pthread_rwlockattr_destroy(&attr);
    if (made != 0) throw std::system_error(made, std::generic_category(), "reader-writer lock");
  }
  ~WriterFirstMutex() { pthread_rwlock_destroy(&_lock); }
  WriterFirstMutex(const WriterFirstMutex&) = delete;
  WriterFirstMutex& operator=(const WriterFirstMutex&) = delete;

  void lock() { pthread_rwlock_wrlock(&_lock); }
  bool try_lock() { return pthread_rwlock_trywrlock(&_lock) == 0; }
  void unlock() { pthread_rwlock_unlock(&_lock); }
  void lock_shared() { pthread_rwlock_rdlock(&_lock); }
  bool try_lock_shared() { return pthread_rwlock_tryrdlock(&_lock) == 0; }
  void unlock_shared() { pthread_rwlock_unlock(&_lock); }

private:
  pthread_rwlock_t _lock;
};

}  // namespace vestrel::server::db
