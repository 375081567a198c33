// dlopen and dlsym, once per library name.
#include "platform/services/curl_api.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace pim {
namespace {

// Opens a curl library at run time and fills a table with its functions. Load first looks for a
// finished table under the library's name; otherwise it opens the library, resolves each symbol
// through Find, starts curl's global state and only then stores the table. A failure is not
// stored, so the next call tries again. Returned pointers stay valid because stored tables are not
// removed.
template <class Function>
bool Find(void* library, const char* name, Function& out, std::string& why) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  if (!out) why = std::string("it has no ") + name;
  return out != nullptr;
}

}  // namespace

const CurlApi* CurlApi::Load(const std::string& library, std::string& why) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<CurlApi>> loaded;
  // Held for the whole load, so two threads asking for the same library can't both open and start
  // it.
  std::lock_guard lock(mutex);
  if (auto it = loaded.find(library); it != loaded.end()) return it->second.get();

  // RTLD_NOW makes unresolved symbols fail here instead of at a first call; RTLD_LOCAL keeps
  // curl's names out of later symbol lookups by other libraries.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    why = error ? error : library + " could not be loaded";
    return nullptr;
  }
  auto api = std::make_unique<CurlApi>();
  // The chain stops at the first missing function, so why names that one.
  const bool found =
      Find(handle, "curl_global_init", api->global_init, why) && Find(handle, "curl_easy_init", api->easy_init, why) &&
      Find(handle, "curl_easy_setopt", api->easy_setopt, why) &&
      Find(handle, "curl_easy_getinfo", api->easy_getinfo, why) &&
      Find(handle, "curl_easy_cleanup", api->easy_cleanup, why) &&
      Find(handle, "curl_easy_strerror", api->easy_strerror, why) &&
      Find(handle, "curl_slist_append", api->slist_append, why) &&
      Find(handle, "curl_slist_free_all", api->slist_free_all, why) &&
      Find(handle, "curl_multi_init", api->multi_init, why) &&
      Find(handle, "curl_multi_add_handle", api->multi_add_handle, why) &&
      Find(handle, "curl_multi_remove_handle", api->multi_remove_handle, why) &&
      Find(handle, "curl_multi_perform", api->multi_perform, why) &&
      Find(handle, "curl_multi_info_read", api->multi_info_read, why) &&
      Find(handle, "curl_multi_poll", api->multi_poll, why) &&
      Find(handle, "curl_multi_wakeup", api->multi_wakeup, why) &&
      Find(handle, "curl_multi_cleanup", api->multi_cleanup, why);
  if (!found) {
    why = library + ": " + why;
    dlclose(handle);
    return nullptr;
  }
  if (const CURLcode rc = api->global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
    // The text is copied into why before dlclose, since easy_strerror and the string it returns
    // live in the library.
    why = library + " did not start: " + api->easy_strerror(rc);
    dlclose(handle);
    return nullptr;
  }
  // Kept loaded for good: curl's global state outlives any one client.
  return (loaded[library] = std::move(api)).get();
}

}  // namespace pim
