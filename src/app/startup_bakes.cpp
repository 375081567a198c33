// Two tasks, waited for before the first scene loads.
#include "app/startup_bakes.h"

#include <utility>

#include "art/artwork.h"
#include "platform/io/application.h"
#include "platform/render/sprite_library.h"
#include "platform/render/texture_store.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_image.h"

namespace pim {

int StartupBakes::PixelsPerUnit(int screenWidth, int screenHeight) {
  const float scale = CanvasScaler::FitScale(screenWidth, screenHeight, {1080, 1920}, true);
  return static_cast<int>(scale * kUIUnitsPerWorldUnit + 0.5f);
}

void StartupBakes::Start(int screenWidth, int screenHeight) {
  m_Tasks.Wait();
  m_ArtPixelsPerUnit = PixelsPerUnit(screenWidth, screenHeight);
  m_Tasks.Run([this, ppu = m_ArtPixelsPerUnit] { m_Artwork = BuildArtwork(ppu); });
  Application::MarkStartStep("artwork baked");
  // The glyphs of the language in use only; another language's are baked when the player switches to it.
  GameFontCover cover = GameFontCoverFor(screenWidth, screenHeight, false);
  m_Tasks.Run([this, faces = ReadGameFontFaces(cover), cover]() mutable {
    m_Font = BakeGameFont(std::move(cover), std::move(faces));
  });
  Application::MarkStartStep("font baked");
}

void StartupBakes::Install(int screenWidth, int screenHeight) {
  m_Tasks.Wait();
  const int ppu = PixelsPerUnit(screenWidth, screenHeight);
  SpriteLibrary::Clear();
  TextureStore::Clear();
  if (m_ArtPixelsPerUnit == ppu && !m_Artwork.sprites.empty()) {
    SpriteLibrary::Load(std::move(m_Artwork));
  } else {
    SpriteLibrary::Load(BuildArtwork(ppu));
  }
  // What was drawn for another screen or language (the player's stored choice, read since) is drawn again.
  UseGameFont(screenWidth, screenHeight, &m_Font);
  // The pages went to the texture store; the rest of the drawing is done with.
  m_Artwork = ArtworkSet();
  m_ArtPixelsPerUnit = 0;
  m_Font = GameFontBake();
}

}  // namespace pim
