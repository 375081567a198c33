// A packaged file the build left out of its data comes from the page's folder: fetched, written where the
// game reads its resources, and handed back to the main thread through the dispatcher (which wakes a resting
// loop).
#include "platform/backend/web/page_fetched_files.h"

#include <emscripten.h>

#include <map>
#include <string>

#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/io/main_thread_dispatcher.h"

namespace pim {
namespace {

struct Waiting {
  std::string name;
  Resources::Ready ready;
};
std::map<int, Waiting>& Fetches() {
  static std::map<int, Waiting> fetches;
  return fetches;
}

// Answers pim_page_file_fetched(id, ok) once, whatever happens.
EM_JS(void, pim_fetch_page_file, (int id, const char* url, const char* path), {
  var where = UTF8ToString(path);
  fetch(UTF8ToString(url), {credentials: "same-origin"}).then(function(response) {
    if (!response.ok) throw new Error("HTTP " + response.status);
    return response.arrayBuffer();
  }).then(function(bytes) {
    FS.createPath("/", where.slice(0, where.lastIndexOf("/")), true, true);
    FS.writeFile(where, new Uint8Array(bytes));
    _pim_page_file_fetched(id, 1);
  }).catch(function(e) {
    console.log("Fetching " + UTF8ToString(url) + ": " + e);
    _pim_page_file_fetched(id, 0);
  });
});

}  // namespace

void FetchPackagedFilesFromThePage() {
  Resources::SetFetcher([](const std::string& name, Resources::Ready ready) {
    static int next = 0;
    const int id = ++next;
    Fetches()[id] = {name, std::move(ready)};
    pim_fetch_page_file(id, name.c_str(), (Resources::Root() + "/" + name).c_str());
  });
}

}  // namespace pim

extern "C" EMSCRIPTEN_KEEPALIVE void pim_page_file_fetched(int id, int ok) {
  auto& fetches = pim::Fetches();
  const auto it = fetches.find(id);
  if (it == fetches.end()) return;
  pim::Waiting waiting = std::move(it->second);
  fetches.erase(it);
  if (!ok) pim::Log::Error("Packaged file not fetched: " + waiting.name + " (the game goes on without it)");
  pim::MainThreadDispatcher::Main().Post(std::move(waiting.ready));
}
