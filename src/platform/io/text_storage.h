// A synchronous key-value store of text, durable when a write returns: the page's localStorage in the
// browser, a map in memory for runs that keep nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pim {

// Keys and values handed to it are printable ASCII only.
class TextStorage {
 public:
  virtual ~TextStorage() = default;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // False when the write did not happen (full, refused); nothing changed then.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual bool Remove(const std::string& key) = 0;
  // Every key that starts with prefix, in no particular order.
  virtual std::vector<std::string> Keys(const std::string& prefix) const = 0;
};

class MapTextStorage : public TextStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override {
    auto it = m_Items.find(key);
    if (it == m_Items.end()) return std::nullopt;
    return it->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    m_Items[key] = value;
    return true;
  }
  bool Remove(const std::string& key) override {
    m_Items.erase(key);
    return true;
  }
  std::vector<std::string> Keys(const std::string& prefix) const override {
    std::vector<std::string> keys;
    for (auto it = m_Items.lower_bound(prefix); it != m_Items.end() && it->first.starts_with(prefix); ++it)
      keys.push_back(it->first);
    return keys;
  }

 private:
  std::map<std::string, std::string> m_Items;
};

}  // namespace pim
