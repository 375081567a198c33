// The texture registry.
#include "platform/render/texture_store.h"

namespace pim {

std::vector<TextureData>& TextureStore::All() {
  static std::vector<TextureData> all;
  return all;
}

TextureId TextureStore::Add(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
  All().push_back({std::move(name), width, height, std::move(rgba), 0});
  return static_cast<TextureId>(All().size() - 1);
}

void TextureStore::Replace(TextureId id, std::vector<std::uint8_t> rgba) {
  if (id < 0 || id >= Count()) return;
  TextureData& t = All()[static_cast<std::size_t>(id)];
  t.rgba = std::move(rgba);
  ++t.version;
}

const TextureData* TextureStore::Get(TextureId id) {
  if (id < 0 || id >= Count()) return nullptr;
  return &All()[static_cast<std::size_t>(id)];
}

int TextureStore::Count() { return static_cast<int>(All().size()); }

void TextureStore::Clear() { All().clear(); }

}  // namespace pim
