// The page's localStorage: synchronous, and durable when a write returns; the settings store on it.
#include "platform/backend/web/browser_local_storage.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/io/text_settings_store.h"
#include "platform/base/log.h"
#include "platform/io/player_store.h"

namespace pim {
namespace {

// Private modes and full quotas throw; each call answers for itself rather than letting that escape.
EM_JS(char*, pim_storage_get, (const char* key), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    if (v === null) return 0;
    var size = lengthBytesUTF8(v) + 1;
    var out = _malloc(size);
    stringToUTF8(v, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, pim_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, pim_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

std::optional<std::string> BrowserLocalStorage::Get(const std::string& key) const {
  char* v = pim_storage_get(key.c_str());
  if (!v) return std::nullopt;
  std::string out(v);
  std::free(v);
  return out;
}

bool BrowserLocalStorage::Set(const std::string& key, const std::string& value) {
  return pim_storage_set(key.c_str(), value.c_str()) != 0;
}

bool BrowserLocalStorage::Remove(const std::string& key) { return pim_storage_remove(key.c_str()) != 0; }

// A page has no lock to take: the claim is the whole opening.
PlayerStore PlayerStore::Claim(const std::string& /*dataDir*/, bool /*headless*/) {
  PlayerStore p = InMemory();
  if (std::unique_ptr<SettingsStore> store = TextSettingsStore::Open(std::make_unique<BrowserLocalStorage>())) {
    p.m_Store = std::move(store);
    p.m_Kind = Kind::Folder;
  } else {
    Log::Error("Browser storage unavailable; progress is kept for this run only");
  }
  return p;
}

void PlayerStore::OpenClaimed() {}

}  // namespace pim
