// The program shell's part of audio: opens the sound output aside from the main thread. The device, the mixer
// and the synthesised sounds reach the game through the main-thread dispatcher when they are ready, so neither
// a slow device nor a missing one holds up the first frame, and closing never waits on a device that failed.
#pragma once

#include <atomic>
#include <memory>

#include "art/audio_synth.h"
#include "platform/audio/mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/backend/sdl/sdl_worker.h"
#include "platform/io/task_runner.h"

namespace pim {

class GameAudio {
 public:
  GameAudio() = default;
  // Stops the music being made, takes the sounds away from the game and closes the device.
  ~GameAudio();
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // Starts opening, once SDL's video subsystem is up (SDL counts its subsystems on the thread that starts
  // them, so the two must not start at once). The effects arrive first, the music a little later.
  void Open();

 private:
  void OpenAside();
  void MakeMusic(int sampleRate);

  std::atomic<bool> m_Stop{false};
  // Hand-overs queued on the dispatcher check this before they touch the members.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  std::unique_ptr<Mixer> m_Mixer;
  std::unique_ptr<AudioOutput> m_Device;
  SoundSet m_Sounds;
  AudioClip m_Music;
  TaskRunner m_Tasks;           // the music
  SdlWorker m_Worker{"audio"};  // last: it goes first, so the work ends before what it fills
};

}  // namespace pim
