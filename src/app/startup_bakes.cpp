// Two workers, joined before the first scene loads.
#include "app/startup_bakes.h"

#include <utility>

#include "art/artwork.h"
#include "platform/render/sprite_library.h"
#include "platform/render/texture_store.h"

namespace pim {
namespace {

// A browser build without threads draws both when they are installed.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = true;
#else
constexpr bool kThreads = false;
#endif

}  // namespace

int StartupBakes::PixelsPerUnit(int screenHeight) {
  return static_cast<int>(static_cast<float>(screenHeight) / 19.2f + 0.5f);
}

StartupBakes::~StartupBakes() { Wait(); }

void StartupBakes::Wait() {
  if (m_ArtWorker.joinable()) m_ArtWorker.join();
  if (m_FontWorker.joinable()) m_FontWorker.join();
}

void StartupBakes::Start(int screenWidth, int screenHeight) {
  Wait();
  if (!kThreads) return;
  m_ArtPixelsPerUnit = PixelsPerUnit(screenHeight);
  m_ArtWorker = std::thread([this, ppu = m_ArtPixelsPerUnit] { m_Artwork = BuildArtwork(ppu); });
  m_FontWorker = std::thread([this, screenWidth, screenHeight] { m_Font = BakeGameFont(screenWidth, screenHeight); });
}

void StartupBakes::Install(int screenWidth, int screenHeight) {
  Wait();
  const int ppu = PixelsPerUnit(screenHeight);
  SpriteLibrary::Clear();
  TextureStore::Clear();
  if (m_ArtPixelsPerUnit == ppu && !m_Artwork.sprites.empty()) {
    SpriteLibrary::Load(m_Artwork);
  } else {
    SpriteLibrary::Load(BuildArtwork(ppu));
  }
  UseGameFont(screenWidth, screenHeight, &m_Font);
  // The sprite library keeps its own copy of the pages; the drawing is done with.
  m_Artwork = ArtworkSet();
  m_ArtPixelsPerUnit = 0;
  m_Font = GameFontBake();
}

}  // namespace pim
