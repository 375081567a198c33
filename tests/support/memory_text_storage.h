// A text storage in a map, standing in for the page's localStorage; it can be told to refuse writes, or
// given a quota as a browser gives one.
#pragma once

#include <map>
#include <string>

#include "platform/io/text_settings_store.h"

namespace pim::test {

class MemoryTextStorage : public TextStorage {
 public:
  explicit MemoryTextStorage(std::map<std::string, std::string>* shared = nullptr)
      : m_Items(shared ? *shared : m_Own) {}

  std::optional<std::string> Get(const std::string& key) const override {
    auto it = m_Items.find(key);
    if (it == m_Items.end()) return std::nullopt;
    return it->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    if (!Allowed()) return false;
    if (quota >= 0) {
      auto it = m_Items.find(key);
      const long before = it == m_Items.end() ? 0 : static_cast<long>(key.size() + it->second.size());
      if (Used() - before + static_cast<long>(key.size() + value.size()) > quota) return false;
    }
    m_Items[key] = value;
    return true;
  }
  // What the items take, in UTF-16 units as a browser counts them (the game stores ASCII only).
  long Used() const {
    long used = 0;
    for (const auto& [k, v] : m_Items) used += static_cast<long>(k.size() + v.size());
    return used;
  }
  bool Remove(const std::string& key) override {
    if (!Allowed()) return false;
    m_Items.erase(key);
    return true;
  }
  std::vector<std::string> Keys(const std::string& prefix) const override {
    std::vector<std::string> keys;
    for (auto it = m_Items.lower_bound(prefix); it != m_Items.end() && it->first.starts_with(prefix); ++it)
      keys.push_back(it->first);
    return keys;
  }

  bool refuseWrites = false;
  int writesLeft = -1;  // from 0 on, each write uses one and none is taken when they are gone
  long quota = -1;      // from 0 on, a write that would make the items take more is refused

 private:
  bool Allowed() {
    if (refuseWrites || writesLeft == 0) return false;
    if (writesLeft > 0) --writesLeft;
    return true;
  }

  std::map<std::string, std::string> m_Own;
  std::map<std::string, std::string>& m_Items;
};

}  // namespace pim::test
