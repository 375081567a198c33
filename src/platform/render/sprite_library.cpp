// The sprite registry.
#include "platform/render/sprite_library.h"

#include <functional>
#include <map>

#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "platform/render/artwork_set.h"
#include "platform/render/texture_store.h"

namespace pim {
namespace {

// A node map: stored sprites never move, so handing out pointers is safe.
struct Library {
  std::map<std::string, Sprite, std::less<>> sprites;
};

// Fetched anew on each call, so the registry in use is that of the current engine context.
std::map<std::string, Sprite, std::less<>>& All() { return EngineContext::Current().Get<Library>().sprites; }

}  // namespace

int SpriteLibrary::Load(ArtworkSet artwork) {
  std::vector<TextureId> pages;
  std::vector<Image> images = artwork.atlas.TakePages();
  // Every page is stored before any sprite is read, so pages[i] is the texture of atlas page i and
  // a region's page number indexes it directly.
  for (std::size_t i = 0; i < images.size(); ++i)
    pages.push_back(TextureStore::Add("atlas_" + std::to_string(i), std::move(images[i])));
  int added = 0;
  for (const SpriteArt& art : artwork.sprites) {
    const AtlasRegion& r = art.region;
    // A negative page turns into a huge number in the cast and fails the range check too. The
    // sprite is skipped and not counted, while the rest still load.
    if (!r.Valid() || static_cast<std::size_t>(r.page) >= pages.size()) {
      Log::Error("Sprite '" + art.name + "' has no place in the atlas");
      continue;
    }
    Sprite s;
    s.name = art.name;
    s.texture = pages[static_cast<std::size_t>(r.page)];
    // Regions hold two corners, uv an origin and extent: u0 0.25 and u1 0.75 give x 0.25 and width
    // 0.5.
    s.uv = {r.u0, r.v0, r.u1 - r.u0, r.v1 - r.v0};
    s.size = art.size;
    s.pivot = art.pivot;
    s.border[0] = static_cast<float>(art.border.left);
    s.border[1] = static_cast<float>(art.border.bottom);
    s.border[2] = static_cast<float>(art.border.right);
    s.border[3] = static_cast<float>(art.border.top);
    s.pixelWidth = r.w;
    s.pixelHeight = r.h;
    Add(s);
    // Two sprites sharing a name count twice here but fill one slot, the later one winning.
    ++added;
  }
  return added;
}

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

// Destroys the stored sprites, so pointers obtained from Add or Get must not be used afterwards.
void SpriteLibrary::Clear() { All().clear(); }

}  // namespace pim
