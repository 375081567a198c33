// A text storage in a map, standing in for the page's localStorage; it can be told to refuse writes.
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
    m_Items[key] = value;
    return true;
  }
  bool Remove(const std::string& key) override {
    if (!Allowed()) return false;
    m_Items.erase(key);
    return true;
  }

  bool refuseWrites = false;
  int writesLeft = -1;  // from 0 on, each write uses one and none is taken when they are gone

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
