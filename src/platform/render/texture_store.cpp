// The texture registry.
#include "platform/render/texture_store.h"

#include "platform/base/engine_context.h"

namespace pim {

namespace {

// Versions are unique for the whole run, so a backend's cache can't mistake a texture added after Clear()
// for the one that used to sit at the same id.
int NextVersion() {
  // Starts at 0 and is raised before it is returned, so the first texture gets 1 and the 0 of a
  // fresh TextureData never marks a stored one.
  static int next = 0;
  return ++next;
}

struct Textures {
  std::vector<TextureData> all;
};

// Looked up in the current context on each call, so an id means something only under the context
// it was added to.
std::vector<TextureData>& Registry() { return EngineContext::Current().Get<Textures>().all; }

// Bytes kept alive by their holder; reading any object's bytes through unsigned char is allowed.
template <class Holder>
void Keep(TextureData& t, std::shared_ptr<const Holder> holder, const void* bytes, std::size_t size) {
  // The view is set to the new bytes before the old holder is let go, so texels doesn't dangle
  // when a texture is refilled.
  t.texels = {static_cast<const std::uint8_t*>(bytes), size};
  t.keeper = std::move(holder);
}

void Keep(TextureData& t, std::vector<std::uint8_t> bytes) {
  auto held = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  // held is copied, not moved: a moved-from pointer could already be empty when held->data() is
  // evaluated.
  Keep(t, held, held->data(), held->size());
}

// The id is the index in the registry; entries leave only through Clear, so ids stay good until
// then. Growing the vector may move its entries, so a pointer from Get must not be kept across an
// Add.
TextureId Push(TextureData t) {
  t.version = NextVersion();
  std::vector<TextureData>& all = Registry();
  all.push_back(std::move(t));
  return static_cast<TextureId>(all.size() - 1);
}

TextureData Named(std::string name, int width, int height, TextureFormat format) {
  TextureData t;
  t.name = std::move(name);
  t.width = width;
  t.height = height;
  t.format = format;
  return t;
}

}  // namespace

std::vector<TextureData>& TextureStore::All() { return Registry(); }

TextureId TextureStore::Add(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
  TextureData t = Named(std::move(name), width, height, TextureFormat::Rgba8);
  Keep(t, std::move(rgba));
  return Push(std::move(t));
}

TextureId TextureStore::Add(std::string name, Image image) {
  static_assert(sizeof(Rgba8) == 4, "pixels must be packed r, g, b, a");
  TextureData t = Named(std::move(name), image.Width(), image.Height(), TextureFormat::Rgba8);
  auto held = std::make_shared<const Image>(std::move(image));
  // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion bytes, more than a 32-bit int
  // holds.
  Keep(t, held, held->Data(), static_cast<std::size_t>(held->Width()) * static_cast<std::size_t>(held->Height()) * 4);
  return Push(std::move(t));
}

TextureId TextureStore::AddAlpha(std::string name, int width, int height, std::vector<std::uint8_t> coverage) {
  TextureData t = Named(std::move(name), width, height, TextureFormat::Alpha8);
  Keep(t, std::move(coverage));
  return Push(std::move(t));
}

TextureId TextureStore::AddAlpha(std::string name, int width, int height,
                                 std::shared_ptr<const std::vector<std::uint8_t>> coverage) {
  TextureData t = Named(std::move(name), width, height, TextureFormat::Alpha8);
  // Without coverage the texture still gets its id, with empty texels.
  if (coverage) Keep(t, coverage, coverage->data(), coverage->size());
  return Push(std::move(t));
}

void TextureStore::ReplaceAlpha(TextureId id, int width, int height,
                                std::shared_ptr<const std::vector<std::uint8_t>> coverage) {
  if (id < 0 || id >= Count() || !coverage) return;
  TextureData& t = All()[static_cast<std::size_t>(id)];
  t.width = width;
  t.height = height;
  t.format = TextureFormat::Alpha8;
  Keep(t, coverage, coverage->data(), coverage->size());
  t.version = NextVersion();
}

// Size and format stay as they were, so the new bytes must fit them: a 16 x 8 Rgba8 texture needs
// 512.
void TextureStore::Replace(TextureId id, std::vector<std::uint8_t> rgba) {
  if (id < 0 || id >= Count()) return;
  TextureData& t = All()[static_cast<std::size_t>(id)];
  Keep(t, std::move(rgba));
  t.version = NextVersion();
}

void TextureStore::ReleaseTexels(TextureId id) {
  if (id < 0 || id >= Count()) return;
  TextureData& t = All()[static_cast<std::size_t>(id)];
  // The version stays, since a new one would tell backends to upload texels that are gone. Shared
  // bytes live on while their maker holds them.
  t.texels = {};
  t.keeper.reset();
}

const TextureData* TextureStore::Get(TextureId id) {
  if (id < 0 || id >= Count()) return nullptr;
  return &All()[static_cast<std::size_t>(id)];
}

int TextureStore::Count() { return static_cast<int>(All().size()); }

void TextureStore::Clear() { All().clear(); }

}  // namespace pim
