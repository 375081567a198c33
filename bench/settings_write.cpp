// Cost of one settings write and one read on the SQLite store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/io/log.h"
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

void SetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = pim::SqliteSettingsStore::Open(dir.path);
  int v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("coin", ++v));
}
BENCHMARK(SetInt)->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = pim::SqliteSettingsStore::Open(dir.path);
  for (int i = 0; i < 200; ++i) store->SetInt("0-" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("0-117", 0));
}
BENCHMARK(GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
