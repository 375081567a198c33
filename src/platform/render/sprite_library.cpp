// The sprite registry.
#include "platform/render/sprite_library.h"

#include <functional>
#include <map>

#include "platform/io/log.h"

namespace pim {
namespace {

// A node map: stored sprites never move, so handing out pointers is safe.
std::map<std::string, Sprite, std::less<>>& All() {
  static std::map<std::string, Sprite, std::less<>> all;
  return all;
}

}  // namespace

const Sprite* SpriteLibrary::Add(const Sprite& sprite) {
  Sprite& slot = All()[sprite.name];
  slot = sprite;
  return &slot;
}

const Sprite* SpriteLibrary::Get(std::string_view name) {
  auto it = All().find(name);
  if (it != All().end()) return &it->second;
  Log::Error("Sprite '" + std::string(name) + "' is not in the sprite library");
  return nullptr;
}

bool SpriteLibrary::Contains(std::string_view name) { return All().find(name) != All().end(); }

int SpriteLibrary::Count() { return static_cast<int>(All().size()); }

void SpriteLibrary::Clear() { All().clear(); }

}  // namespace pim
