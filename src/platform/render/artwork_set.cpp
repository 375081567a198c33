// Looking sprites up by name in a drawn set.
#include "platform/render/artwork_set.h"

#include "platform/base/log.h"

namespace pim {

const SpriteArt* ArtworkSet::Find(std::string_view name) const {
  for (const SpriteArt& s : sprites) {
    if (s.name == name) return &s;
  }
  Log::Error("No sprite named " + std::string(name));
  return nullptr;
}

}  // namespace pim
