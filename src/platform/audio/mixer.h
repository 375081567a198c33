// Mixes fire-and-forget sound effects and one looping music track for the audio device.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/audio/audio_clip.h"

namespace pim {

// The main thread queues requests; the audio thread calls Mix, which never allocates and never waits on
// a lock. Clips are not copied: every clip handed over must outlive the mixer (sound sets are made once
// at start and kept for the whole run).
class Mixer {
 public:
  static constexpr int kVoices = 16;
  static constexpr int kQueueSize = 64;

  explicit Mixer(int sampleRate = 44100);

  // Main thread. A clip of another sample rate is refused with an error line.
  void PlayOneShot(const AudioClip& clip, float volume = 1.0f);
  // Starts looping the clip from its start; null stops the music.
  void PlayMusic(const AudioClip* clip);
  // 0..1; changes glide over a few milliseconds so they never crackle.
  void SetMusicVolume(float volume);
  float MusicVolume() const { return m_MusicVolume.load(std::memory_order_relaxed); }
  void SetSoundMuted(bool muted) { m_SoundMuted.store(muted, std::memory_order_relaxed); }
  void SetMusicMuted(bool muted) { m_MusicMuted.store(muted, std::memory_order_relaxed); }
  bool SoundMuted() const { return m_SoundMuted.load(std::memory_order_relaxed); }
  bool MusicMuted() const { return m_MusicMuted.load(std::memory_order_relaxed); }

  // Audio thread: writes `frames` interleaved frames of `channels` channels (the same signal on each).
  void Mix(float* out, int frames, int channels);

  // What the main thread has asked for (requests taken, not what the device has played yet).
  std::uint64_t oneShotsRequested() const { return m_OneShotsRequested.load(std::memory_order_relaxed); }
  const AudioClip* lastOneShot() const { return m_LastOneShot.load(std::memory_order_relaxed); }
  const AudioClip* musicRequested() const { return m_MusicRequested.load(std::memory_order_relaxed); }

  int SampleRate() const { return m_Rate; }
  // Frames mixed so far; lets callers see the device is running.
  std::uint64_t FramesMixed() const { return m_FramesMixed.load(std::memory_order_relaxed); }

 private:
  enum class CommandKind : std::uint8_t { OneShot, Music };
  struct Command {
    CommandKind kind = CommandKind::OneShot;
    const AudioClip* clip = nullptr;
    float volume = 0;
  };
  struct Voice {
    const float* data = nullptr;
    int length = 0, position = 0;
    float volume = 0;
    std::uint64_t started = 0;
  };

  bool Push(const Command& command);
  void Drain();
  void StartVoice(const AudioClip& clip, float volume);

  int m_Rate;
  float m_Step;  // largest gain change per sample

  // Single-consumer ring; producers serialise on m_PushLock, the audio thread never takes it.
  std::array<Command, kQueueSize> m_Queue{};
  std::atomic<std::uint32_t> m_Head{0}, m_Tail{0};
  std::mutex m_PushLock;
  bool m_ReportedFull = false;
  std::atomic<std::uint64_t> m_OneShotsRequested{0};
  std::atomic<const AudioClip*> m_LastOneShot{nullptr}, m_MusicRequested{nullptr};

  std::atomic<float> m_MusicVolume{1.0f};
  std::atomic<bool> m_SoundMuted{false}, m_MusicMuted{false};
  std::atomic<std::uint64_t> m_FramesMixed{0};

  // Audio thread only.
  std::array<Voice, kVoices> m_VoicePool{};
  std::uint64_t m_VoiceCounter = 0;
  const AudioClip* m_Music = nullptr;
  int m_MusicPosition = 0;
  float m_MusicGain = -1, m_SoundGain = -1;  // below 0 until the first mix, which starts at the target
};

}  // namespace pim
