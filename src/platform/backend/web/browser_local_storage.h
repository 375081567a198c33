// The page's localStorage as a text storage; every call answers for itself when the browser refuses.
#pragma once

#include "platform/io/text_storage.h"

namespace pim {

class BrowserLocalStorage : public TextStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Remove(const std::string& key) override;
  std::vector<std::string> Keys(const std::string& prefix) const override;
};

}  // namespace pim
