// Opening the device and making the sounds on a worker; installing them on the main thread.
#include "app/game_audio.h"

#include "art/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/io/main_thread_dispatcher.h"

namespace pim {

void GameAudio::Open() {
  if (!m_Worker.Started()) m_Worker.Start([this] { OpenAside(); });
}

void GameAudio::OpenAside() {
  AudioSynth synth;
  auto mixer = std::make_unique<Mixer>(synth.SampleRate());
  std::unique_ptr<AudioOutput> device = AudioOutput::For(*mixer);
  if (!device->Open()) return;  // logged; the game runs silent
  m_Mixer = std::move(mixer);
  m_Device = std::move(device);
  m_Sounds.buttonClick = synth.ButtonClick();
  m_Sounds.snap = synth.Snap();
  m_Sounds.release = synth.Release();
  m_Sounds.boardFull = synth.BoardFull();
  m_Sounds.starBurst = synth.StarBurst();
  std::weak_ptr<bool> alive = m_Alive;
  MainThreadDispatcher::Main().Post([this, alive, rate = synth.SampleRate()] {
    if (alive.expired()) return;
    Audio::Install(m_Mixer.get());
    GameSounds::Install(&m_Sounds);
    MakeMusic(rate);
  });
}

// In slices: on a thread of its own that stops between slices when the game closes, or, without threads,
// a slice a frame.
void GameAudio::MakeMusic(int sampleRate) {
  auto music = std::make_shared<MusicBuilder>(sampleRate);
  m_Tasks.RunSliced([this, music] { return m_Stop || music->Step(); },
                    [this, music] {
                      if (m_Stop || !music->Done()) return;
                      m_Music = music->Take();
                      GameSounds::SetMusic(&m_Music);
                    });
}

GameAudio::~GameAudio() {
  m_Stop = true;
  m_Worker.Join();
  m_Tasks.Wait();
  m_Alive.reset();
  if (Audio::mixer() == m_Mixer.get()) Audio::Install(nullptr);
  if (GameSounds::effects() == &m_Sounds) GameSounds::Install(nullptr);
  if (GameSounds::music() == &m_Music) GameSounds::SetMusic(nullptr);
  m_Device.reset();  // the device stops pulling from the mixer before the mixer goes
  m_Mixer.reset();
}

}  // namespace pim
