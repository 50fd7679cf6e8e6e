// Cost of the local save store's writes with their flush to disk, for a save entry of about 1 MB
// (a late-game save is of that order). Runs in a scratch folder under $VESTREL_BENCH_DIR, else the
// system's temporary folder: point it at a real disk, a memory file system flushes for free.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench/Scratch.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/LocalSaveStore.h"

namespace {

namespace fs = std::filesystem;
using vestrel::platform::AtomicFile;
using vestrel::platform::LocalSaveStore;
using vestrel::bench::Scratch;

// A compact save text of about `bytes`, shaped like one: many small records of keyed numbers and names.
std::string SaveText(std::size_t bytes) {
  nlohmann::json cards = nlohmann::json::array();
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) {
    for (int k = 0; k < 200; ++k, ++i) {
      cards.push_back({{"_cardObjectName", fmt::format("Creature_{:04}", i)},
                       {"_level", i % 5 + 1},
                       {"_copiesOwned", i % 17},
                       {"_isNew", i % 3 == 0},
                       {"_unlockedTime", "2026-12-29T06:30:05Z"}});
    }
    text = nlohmann::json{{"playerData", {{"_heroLevel", 30}, {"_savedProgressData", cards}}}}.dump();
  }
  return text;
}

const std::string& Entry() {
  static const std::string text = SaveText(1024 * 1024);
  return text;
}

// One Save: the whole store file written to a temporary file, flushed, renamed, folder flushed.
void BM_SaveEntryWithFlush(benchmark::State& state) {
  Scratch scratch{"vestrel_bench_"};
  LocalSaveStore store(scratch.path());
  std::string text = Entry();
  if (!store.Save("save", text)) state.SkipWithError("cannot write");
  for (auto _ : state) {
    text[text.size() - 3] = static_cast<char>('0' + state.iterations() % 10);  // a changed save each time
    if (!store.Save("save", text)) state.SkipWithError("cannot write");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["entry_bytes"] = static_cast<double>(text.size());
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(store.filePath()));
}
BENCHMARK(BM_SaveEntryWithFlush)->Unit(benchmark::kMillisecond);

// What one local save of the game costs the store: the entry, then the backup copy.
void BM_SaveEntryAndBackup(benchmark::State& state) {
  Scratch scratch{"vestrel_bench_"};
  LocalSaveStore store(scratch.path());
  std::string text = Entry();
  for (auto _ : state) {
    text[text.size() - 3] = static_cast<char>('0' + state.iterations() % 10);
    if (!store.Save("save", text) || !store.CopyToBackup()) state.SkipWithError("cannot write");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveEntryAndBackup)->Unit(benchmark::kMillisecond);

// The bare atomic write of the same amount of bytes, to tell the disk's share from the store's.
void BM_AtomicWriteWhole(benchmark::State& state) {
  Scratch scratch{"vestrel_bench_"};
  const fs::path file = scratch.path() / "raw.bin";
  const std::string& text = Entry();
  for (auto _ : state) {
    if (!AtomicFile::WriteWhole(file, text)) state.SkipWithError("cannot write");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AtomicWriteWhole)->Unit(benchmark::kMillisecond);

// Reading the entry back as the game does at start-up: a store that has not read its file yet.
void BM_LoadEntry(benchmark::State& state) {
  Scratch scratch{"vestrel_bench_"};
  if (!LocalSaveStore(scratch.path()).Save("save", Entry())) state.SkipWithError("cannot write");
  for (auto _ : state) {
    LocalSaveStore store(scratch.path());
    benchmark::DoNotOptimize(store.Load("save"));
  }
}
BENCHMARK(BM_LoadEntry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
