// Voice pool, music loop and the lock-free request ring of the mixer.
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"

namespace pim {

// Mixes one-shot voices and one looping music clip into interleaved float samples. Play requests
// pass through a ring that Push fills and Drain empties at the start of Mix, so callers don't
// touch the voices themselves. Gains glide towards the mute and volume settings by m_Step a frame,
// a full swing in 15 ms, about 662 frames at 44100 Hz. Clips are held by pointer and must outlive
// their playing.
Mixer::Mixer(int sampleRate) : m_Rate(std::max(1, sampleRate)), m_Step(1.0f / (0.015f * m_Rate)) {}

bool Mixer::Push(const Command& command) {
  // Serialises the callers only; Drain takes no lock, so mixing doesn't wait for them.
  std::lock_guard<std::mutex> lock(m_PushLock);
  std::uint32_t head = m_Head.load(std::memory_order_relaxed);
  // Head and tail count up and wrap as unsigned, so their difference is the number waiting, even
  // past the wrap. Slots stay in step there only if kQueueSize is a power of two.
  if (head - m_Tail.load(std::memory_order_acquire) >= kQueueSize) {
    if (!m_ReportedFull) Log::Error("Mixer request queue is full; sounds dropped");
    m_ReportedFull = true;
    return false;
  }
  m_ReportedFull = false;
  m_Queue[head % kQueueSize] = command;
  // The release publishes the filled slot together with the new head, which Drain reads with
  // acquire.
  m_Head.store(head + 1, std::memory_order_release);
  return true;
}

void Mixer::PlayOneShot(const AudioClip& clip, float volume) {
  if (clip.sampleRate != m_Rate) {
    Log::Error("Clip " + clip.name + " is at " + std::to_string(clip.sampleRate) + " Hz, the mixer at " +
               std::to_string(m_Rate) + " Hz");
    return;
  }
  // Written as a negation so that a NaN volume is refused too.
  if (clip.samples.empty() || SoundMuted() || !(volume > 0)) return;
  if (!Push({CommandKind::OneShot, &clip, std::min(volume, 4.0f)})) return;
  m_OneShotsRequested.fetch_add(1, std::memory_order_relaxed);
  m_LastOneShot.store(&clip, std::memory_order_relaxed);
}

void Mixer::PlayMusic(const AudioClip* clip) {
  // A null clip passes and, once drained, stops the music.
  if (clip && (clip->sampleRate != m_Rate || clip->samples.empty())) {
    Log::Error("Music clip " + clip->name + " cannot play at " + std::to_string(m_Rate) + " Hz");
    return;
  }
  if (Push({CommandKind::Music, clip, 0})) m_MusicRequested.store(clip, std::memory_order_relaxed);
}

void Mixer::SetMusicVolume(float volume) {
  m_MusicVolume.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f, std::memory_order_relaxed);
}

void Mixer::StartVoice(const AudioClip& clip, float volume) {
  Voice* slot = &m_VoicePool[0];
  for (Voice& v : m_VoicePool) {
    if (!v.data) {
      slot = &v;
      break;
    }
    // With no free voice, the one started longest ago is cut off and replaced.
    if (v.started < slot->started) slot = &v;
  }
  *slot = {clip.samples.data(), clip.Frames(), 0, volume, ++m_VoiceCounter};
}

void Mixer::Drain() {
  std::uint32_t tail = m_Tail.load(std::memory_order_relaxed);
  std::uint32_t head = m_Head.load(std::memory_order_acquire);
  for (; tail != head; ++tail) {
    const Command& c = m_Queue[tail % kQueueSize];
    if (c.kind == CommandKind::Music) {
      m_Music = c.clip;
      m_MusicPosition = 0;
    } else if (!SoundMuted()) {
      StartVoice(*c.clip, c.volume);
    }
  }
  // Stored after the slots are read, so Push can't overwrite one still in use.
  m_Tail.store(tail, std::memory_order_release);
}

void Mixer::Mix(float* out, int frames, int channels) {
  if (!out || frames <= 0 || channels <= 0) return;
  Drain();
  float soundTarget = SoundMuted() ? 0.0f : 1.0f;
  float musicTarget = MusicMuted() ? 0.0f : MusicVolume();
  // A negative gain means not yet set: the first mix starts at its target without a fade.
  if (m_SoundGain < 0) m_SoundGain = soundTarget;
  if (m_MusicGain < 0) m_MusicGain = musicTarget;
  auto glide = [this](float& gain, float target) {
    gain = gain < target ? std::min(target, gain + m_Step) : std::max(target, gain - m_Step);
  };

  for (int f = 0; f < frames; ++f) {
    glide(m_SoundGain, soundTarget);
    glide(m_MusicGain, musicTarget);
    float sum = 0;
    if (m_SoundGain > 0) {
      for (Voice& v : m_VoicePool) {
        if (!v.data) continue;
        sum += v.data[v.position] * v.volume * m_SoundGain;
        if (++v.position >= v.length) v.data = nullptr;
      }
    }
    if (m_Music) {
      if (m_MusicGain > 0) sum += m_Music->samples[static_cast<std::size_t>(m_MusicPosition)] * m_MusicGain;
      // The position moves on even at zero gain, so unmuted music resumes further along.
      if (++m_MusicPosition >= m_Music->Frames()) m_MusicPosition = 0;
    }
    sum = std::clamp(sum, -1.0f, 1.0f);
    for (int ch = 0; ch < channels; ++ch) out[f * channels + ch] = sum;
  }
  // Effects silenced by the sound switch are over, not paused.
  if (m_SoundGain <= 0) {
    for (Voice& v : m_VoicePool) v.data = nullptr;
  }
  m_FramesMixed.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace pim
