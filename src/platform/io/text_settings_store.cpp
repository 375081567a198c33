// Typed settings encoded as escaped text under the game's prefix.
#include "platform/io/text_settings_store.h"

#include <charconv>

#include "platform/io/log.h"

namespace pim {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string StorageKey(std::string_view key) { return TextSettingsStore::kPrefix + TextSettingsStore::Escape(key); }

}  // namespace

std::string TextSettingsStore::Escape(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f && c != '%') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::optional<std::string> TextSettingsStore::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x20 || u >= 0x7f) return std::nullopt;
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::unique_ptr<TextSettingsStore> TextSettingsStore::Open(std::unique_ptr<TextStorage> storage) {
  const std::string probe = std::string(kPrefix) + "%00probe";
  if (!storage || !storage->Set(probe, "1") || !storage->Remove(probe)) return nullptr;
  return std::unique_ptr<TextSettingsStore>(new TextSettingsStore(std::move(storage)));
}

std::optional<std::string> TextSettingsStore::Read(std::string_view key) const {
  std::optional<std::string> stored = m_Storage->Get(StorageKey(key));
  if (!stored) return std::nullopt;
  const char kind = stored->empty() ? '\0' : stored->front();
  if (kind == 'i' || kind == 's') {
    if (std::optional<std::string> value = Unescape(std::string_view(*stored).substr(1))) {
      bool sound = kind == 's';
      if (!sound) {
        int v = 0;
        const char* end = value->data() + value->size();
        auto [ptr, ec] = std::from_chars(value->data(), end, v);
        sound = !value->empty() && ec == std::errc() && ptr == end;
      }
      if (sound) return kind + *value;
    }
  }
  if (m_ReportedDamage.insert(std::string(key)).second) {
    Log::Error("Settings value damaged: " + Escape(key) + "; the default is used");
  }
  return std::nullopt;
}

bool TextSettingsStore::Write(std::string_view key, const std::string& value) {
  if (m_Storage->Set(StorageKey(key), value)) {
    m_ReportedDamage.erase(std::string(key));
    return true;
  }
  Log::Error("Settings write failed for " + Escape(key) + " (browser storage full or refused)");
  return false;
}

int TextSettingsStore::GetInt(std::string_view key, int def) const {
  std::optional<std::string> v = Read(key);
  if (!v || v->front() != 'i') return def;
  int out = def;
  std::from_chars(v->data() + 1, v->data() + v->size(), out);
  return out;
}

bool TextSettingsStore::SetInt(std::string_view key, int v) { return Write(key, "i" + std::to_string(v)); }

std::string TextSettingsStore::GetString(std::string_view key, std::string_view def) const {
  std::optional<std::string> v = Read(key);
  if (!v || v->front() != 's') return std::string(def);
  return v->substr(1);
}

bool TextSettingsStore::SetString(std::string_view key, std::string_view v) { return Write(key, "s" + Escape(v)); }

bool TextSettingsStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

bool TextSettingsStore::DeleteKey(std::string_view key) {
  if (m_Storage->Remove(StorageKey(key))) return true;
  Log::Error("Settings delete failed for " + Escape(key));
  return false;
}

}  // namespace pim
