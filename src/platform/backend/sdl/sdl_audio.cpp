// SDL audio device wrapper.
#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include <string>

#include "platform/audio/mixer.h"
#include "platform/base/log.h"

namespace pim {

// SDL's audio subsystem stays up once started, for the rest of the process: quitting it waits for its
// device watcher (up to a tenth of a second with ALSA), and a failed open or the end of a run never should.
bool SdlAudio::Open() {
  if (IsOpen()) return true;
  if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("Audio unavailable: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = m_Mixer.SampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts rate and format for us; only the channel count may follow the device.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    Log::Error(std::string("Audio device did not open: ") + SDL_GetError());
    Close();
    return false;
  }
  m_Device = device;
  m_Channels = have.channels;
  SDL_PauseAudioDevice(device, 0);
  Log::Info("Audio open: " + std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channels");
  return true;
}

void SdlAudio::Close() {
  if (m_Device != 0) {
    SDL_CloseAudioDevice(m_Device);
    m_Device = 0;
  }
}

void SdlAudio::Callback(void* user, std::uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudio*>(user);
  int frames = bytes / static_cast<int>(sizeof(float) * self->m_Channels);
  self->m_Mixer.Mix(reinterpret_cast<float*>(stream), frames, self->m_Channels);
}

}  // namespace pim
