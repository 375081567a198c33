// The page's localStorage: synchronous, and durable when a write returns; the settings store on it.
#include "platform/backend/web/browser_local_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string_view>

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

// The game's keys are printable ASCII, so a newline can part them.
EM_JS(char*, pim_storage_keys, (const char* prefix), {
  try {
    var start = UTF8ToString(prefix);
    var keys = [];
    for (var i = 0; i < window.localStorage.length; ++i) {
      var k = window.localStorage.key(i);
      if (k !== null && k.startsWith(start) && k.indexOf("\n") < 0) keys.push(k);
    }
    var text = keys.join("\n");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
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

std::vector<std::string> BrowserLocalStorage::Keys(const std::string& prefix) const {
  std::vector<std::string> keys;
  char* joined = pim_storage_keys(prefix.c_str());
  if (!joined) return keys;
  std::string_view rest(joined);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    keys.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  std::free(joined);
  return keys;
}

// A page has no lock to take: the claim is the whole opening. Storage that refuses writes is still read,
// so the visit plays from the player's own values.
PlayerStore PlayerStore::Claim(const std::string& /*dataDir*/, bool /*headless*/) {
  PlayerStore p = InMemory();
  std::unique_ptr<TextSettingsStore> store = TextSettingsStore::Open(std::make_unique<BrowserLocalStorage>());
  const bool refused = store->refusedAtOpen();
  auto fallback = std::make_unique<FallbackSettingsStore>(
      std::move(store), FallbackSettingsStore::Reopen{}, refused ? "browser storage full or refused" : "");
  p.m_Fallback = fallback.get();
  p.m_Store = std::move(fallback);
  p.m_Kind = refused ? Kind::Memory : Kind::Folder;
  return p;
}

void PlayerStore::OpenClaimed() {}

}  // namespace pim
