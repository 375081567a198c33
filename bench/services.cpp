// Figures for the outside services: logging an event on the main thread (target: at most 20 µs), and the
// frame cost of the services with nothing pending (target: under 1 µs).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include "infra/event_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/io/main_thread_dispatcher.h"
#include "platform/services/sqlite_event_queue.h"
#include "platform/services/test_ad_overlay.h"
#include "platform/services/test_ad_provider.h"
#include "platform/services/uploading_analytics.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/orvik_lib.h"
#include "services/remote_services.h"

namespace pim {
namespace {

// A collector that never answers, so every event stays in the queue and no upload runs meanwhile.
class SilentHttp : public HttpClient {
 public:
  void Send(HttpRequest, Completion) override {}
};

struct ServicesScene {
  explicit ServicesScene(AnalyticsService* analytics, AdProvider* ads = nullptr) : engine(backend) {
    Log::SetConsoleEnabled(false);
    Scene& s = engine.scene();
    GameObject* managers = s.CreateObject("Managers");
    managers->AddComponent<EventManager>();
    remote = s.CreateObject("RemoteServices")->AddComponent<RemoteServices>();
    remote->m_Analytics = analytics;
    AdsManager* front = managers->AddComponent<AdsManager>();
    front->m_Provider = ads;
    managers->AddComponent<OrvikLib>();
    engine.RunFrames(120);
  }
  HeadlessBackend backend;
  Engine engine;
  RemoteServices* remote = nullptr;
};

void BM_LogEventOnMainThread(benchmark::State& state) {
  SqliteEventQueue queue(SqliteEventQueue::kInMemory);
  SilentHttp http;
  UploadingAnalytics analytics(queue, http, {});
  ServicesScene scene(&analytics);
  int level = 0;
  for (auto _ : state) AnalyticsManager::LogEventWinLevel(2, level++ % 80);
  queue.Flush();
  state.counters["queued"] = static_cast<double>(queue.PendingCount());
}
BENCHMARK(BM_LogEventOnMainThread)->Unit(benchmark::kMicrosecond);

// The services' frame hooks once the ads are loaded and the queue is empty: the remote front's poll and
// the test ads' overlay.
void BM_ServicesFrameIdle(benchmark::State& state) {
  SqliteEventQueue queue(SqliteEventQueue::kInMemory);
  SilentHttp http;
  UploadingAnalytics analytics(queue, http, {});
  TestAdProvider ads(TestAdProvider::Options{.loadDelay = 0.2});
  ServicesScene scene(&analytics, &ads);
  TestAdOverlay* overlay = ads.overlay();
  const long long before = bench::Allocations();
  for (auto _ : state) {
    scene.remote->Update();
    overlay->Update();
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["banner"] = ads.BannerVisible() ? 1 : 0;
}
BENCHMARK(BM_ServicesFrameIdle)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace pim

BENCHMARK_MAIN();
