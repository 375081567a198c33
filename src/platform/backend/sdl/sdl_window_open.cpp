// On the desktop the window backend is a plain SDL window.
#include "platform/backend/sdl/sdl_backend.h"

namespace pim {

std::unique_ptr<WindowBackend> WindowBackend::Open(const WindowOptions& options) {
  return std::make_unique<SdlBackend>(options);
}

}  // namespace pim
