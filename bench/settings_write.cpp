// Cost of one settings event on the SQLite store (a single key, a win's keys together) beside a raw SQLite
// commit with the same settings, and of a read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/log.h"
#include "platform/io/sqlite_settings_store.h"

namespace {

struct BenchDir {
  std::string path;
  BenchDir() {
    std::string pattern = "/tmp/pimlaro-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void StoreOneKey(benchmark::State& state) {
  BenchDir dir;
  auto store = pim::SqliteSettingsStore::Open(dir.path);
  int v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("coin", ++v));
}
BENCHMARK(StoreOneKey)->Unit(benchmark::kMicrosecond);

// What a win writes: the star, the pack's progress and the win count, in one transaction.
void StoreWin(benchmark::State& state) {
  BenchDir dir;
  auto store = pim::SqliteSettingsStore::Open(dir.path);
  int v = 0;
  for (auto _ : state) {
    pim::SettingsTransaction win(*store);
    store->SetInt("star", ++v);
    store->SetInt("0-3", v);
    store->SetInt("WinCount", v);
    benchmark::DoNotOptimize(win.Commit());
  }
  state.counters["keys"] = 3;
}
BENCHMARK(StoreWin)->Unit(benchmark::kMicrosecond);

// The floor: SQLite alone, one prepared upsert per commit, WAL journal, the synchronous level given.
void RawCommit(benchmark::State& state, const char* synchronous) {
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path + "/raw.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, (std::string("PRAGMA synchronous=") + synchronous).c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES ('coin', ?1)", -1, &put, nullptr);
  int v = 0;
  for (auto _ : state) {
    sqlite3_bind_int(put, 1, ++v);
    benchmark::DoNotOptimize(sqlite3_step(put));
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
}
BENCHMARK_CAPTURE(RawCommit, full, "FULL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RawCommit, normal, "NORMAL")->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = pim::SqliteSettingsStore::Open(dir.path);
  for (int i = 0; i < 200; ++i) store->SetInt("0-" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("0-117", 0));
}
BENCHMARK(GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
