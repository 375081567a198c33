// The SDL audio device: opens the default output and feeds it from a Mixer on SDL's audio thread.
#pragma once

#include <cstdint>

#include "platform/audio/audio_output.h"

namespace pim {

class Mixer;

class SdlAudio : public AudioOutput {
 public:
  explicit SdlAudio(Mixer& mixer) : m_Mixer(mixer) {}
  ~SdlAudio() override { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens a float device at the mixer's rate and starts it; logs and returns false when there is none,
  // and the game runs silent. Any thread may open, once the video subsystem is up.
  bool Open() override;
  // Closes the device; SDL's audio subsystem stays up for a later Open.
  void Close() override;
  bool IsOpen() const override { return m_Device != 0; }
  int Channels() const { return m_Channels; }

 private:
  static void Callback(void* user, std::uint8_t* stream, int bytes);

  Mixer& m_Mixer;
  std::uint32_t m_Device = 0;
  int m_Channels = 2;
};

}  // namespace pim
