// On the desktop the sound goes out through SDL's audio device.
#include "platform/backend/sdl/sdl_audio.h"

namespace pim {

std::unique_ptr<AudioOutput> AudioOutput::For(Mixer& mixer) { return std::make_unique<SdlAudio>(mixer); }

}  // namespace pim
