// SDL objects in unique_ptrs with their destroy functions: the one place SDL ownership is spelled out.
#pragma once

#include <SDL.h>

#include <memory>

namespace pim {

struct SdlDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;

// Holds one SDL subsystem for as long as it lives; SDL counts nested initialisations itself.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flags) : m_Flags(flags), m_Ok(SDL_InitSubSystem(flags) == 0) {}
  ~SdlSubsystem() {
    if (m_Ok) SDL_QuitSubSystem(m_Flags);
  }
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  bool ok() const { return m_Ok; }

 private:
  Uint32 m_Flags;
  bool m_Ok;
};

}  // namespace pim
