// The texture registry.
#include "platform/render/texture_store.h"

#include "platform/base/engine_context.h"

namespace pim {

namespace {

// Versions are unique for the whole run, so a backend's cache can't mistake a texture added after Clear()
// for the one that used to sit at the same id.
int NextVersion() {
  static int next = 0;
  return ++next;
}

}  // namespace

namespace {

struct Textures {
  std::vector<TextureData> all;
};

}  // namespace

std::vector<TextureData>& TextureStore::All() { return EngineContext::Current().Get<Textures>().all; }

TextureId TextureStore::Add(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
  All().push_back({std::move(name), width, height, std::move(rgba), NextVersion(), TextureFormat::Rgba8});
  return static_cast<TextureId>(All().size() - 1);
}

TextureId TextureStore::AddAlpha(std::string name, int width, int height, std::vector<std::uint8_t> coverage) {
  All().push_back({std::move(name), width, height, std::move(coverage), NextVersion(), TextureFormat::Alpha8});
  return static_cast<TextureId>(All().size() - 1);
}

void TextureStore::Replace(TextureId id, std::vector<std::uint8_t> rgba) {
  if (id < 0 || id >= Count()) return;
  TextureData& t = All()[static_cast<std::size_t>(id)];
  t.rgba = std::move(rgba);
  t.version = NextVersion();
}

const TextureData* TextureStore::Get(TextureId id) {
  if (id < 0 || id >= Count()) return nullptr;
  return &All()[static_cast<std::size_t>(id)];
}

int TextureStore::Count() { return static_cast<int>(All().size()); }

void TextureStore::Clear() { All().clear(); }

}  // namespace pim
