// Additive synthesis of the effects and the music loop.
#include "art/audio_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pim {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A sine table keeps the minute of music quick to make even in debug builds.
class SineTable {
 public:
  SineTable() {
    for (std::size_t i = 0; i <= kSize; ++i) m_Table[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
  // phase in cycles
  float operator()(double phase) const {
    double f = (phase - std::floor(phase)) * kSize;
    auto i = static_cast<std::size_t>(f);
    float t = static_cast<float>(f - static_cast<double>(i));
    return m_Table[i] + (m_Table[i + 1] - m_Table[i]) * t;
  }

 private:
  static constexpr std::size_t kSize = 4096;
  std::array<float, kSize + 1> m_Table{};
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Fades in over `attack` seconds and out over the last `release` seconds of a length, so no note clicks.
float Edge(double t, double length, double attack, double release) {
  if (t < 0 || t > length) return 0;
  float a = attack > 0 ? static_cast<float>(std::min(1.0, t / attack)) : 1.0f;
  float r = release > 0 ? static_cast<float>(std::min(1.0, (length - t) / release)) : 1.0f;
  return a * r;
}

// Adds a bell-like note: a sine with two soft partials and an exponential decay. With wrap set, the
// tail past the end of the buffer continues at its start (used by the music loop).
void AddBell(std::vector<float>& out, int rate, double start, double hz, double length, float gain, double decay,
             bool wrap = false) {
  int n = static_cast<int>(out.size());
  int first = static_cast<int>(start * rate), count = static_cast<int>(length * rate);
  // Decays advance by one multiplication a sample instead of an exp() call.
  const float fall = static_cast<float>(std::exp(-1.0 / (decay * rate)));
  const float fallHigh = static_cast<float>(std::exp(-1.0 / (decay * 0.4 * rate)));
  float decayNow = 1, decayHigh = 1;
  for (int k = 0; k < count; ++k, decayNow *= fall, decayHigh *= fallHigh) {
    double t = static_cast<double>(k) / rate;
    float env = Edge(t, length, 0.004, 0.05) * decayNow;
    float v = Sine()(hz * t) + 0.3f * Sine()(2 * hz * t) * decayHigh + 0.08f * Sine()(3.01 * hz * t);
    int i = first + k;
    if (wrap) i %= n;
    if (i >= 0 && i < n) out[static_cast<std::size_t>(i)] += gain * env * v;
  }
}

void Normalise(std::vector<float>& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top <= 0) return;
  for (float& v : s) v *= peak / top;
}

}  // namespace

AudioSynth::AudioSynth(int sampleRate) : m_Rate(std::clamp(sampleRate, 8000, 192000)) {}

AudioClip AudioSynth::Blank(const char* name, float seconds) const {
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = m_Rate;
  clip.samples.assign(static_cast<std::size_t>(seconds * m_Rate), 0.0f);
  return clip;
}

AudioClip AudioSynth::ButtonClick() const {
  AudioClip c = Blank("button_click", 0.05f);
  for (int i = 0; i < c.Frames(); ++i) {
    double t = static_cast<double>(i) / m_Rate;
    float env = Edge(t, 0.05, 0.001, 0.01) * static_cast<float>(std::exp(-t / 0.012));
    c.samples[i] = env * (Sine()(1650 * t) + 0.4f * Sine()(3300 * t + 0.25));
  }
  Normalise(c.samples, 0.45f);
  return c;
}

AudioClip AudioSynth::Snap() const {
  AudioClip c = Blank("snap", 0.14f);
  double phase = 0;
  for (int i = 0; i < c.Frames(); ++i) {
    double t = static_cast<double>(i) / m_Rate;
    phase += (260 + 240 * std::exp(-t / 0.02)) / m_Rate;
    float body = Sine()(phase) * static_cast<float>(std::exp(-t / 0.035));
    float tick = Sine()(2600 * t) * static_cast<float>(std::exp(-t / 0.006)) * 0.5f;
    c.samples[i] = Edge(t, 0.14, 0.0015, 0.02) * (body + tick);
  }
  Normalise(c.samples, 0.6f);
  return c;
}

AudioClip AudioSynth::Release() const {
  AudioClip c = Blank("release", 0.22f);
  double phase = 0;
  for (int i = 0; i < c.Frames(); ++i) {
    double t = static_cast<double>(i) / m_Rate;
    phase += (300 + 220 * (1 - t / 0.22)) / m_Rate;
    float env = Edge(t, 0.22, 0.006, 0.08) * static_cast<float>(std::exp(-t / 0.09));
    c.samples[i] = env * (Sine()(phase) + 0.25f * Sine()(2 * phase));
  }
  Normalise(c.samples, 0.4f);
  return c;
}

AudioClip AudioSynth::BoardFull() const {
  AudioClip c = Blank("board_full", 1.3f);
  const int notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) AddBell(c.samples, m_Rate, k * 0.09, MidiHz(notes[k]), 1.3 - k * 0.09, 1.0f, 0.35);
  AddBell(c.samples, m_Rate, 0.36, MidiHz(88), 0.9, 0.5f, 0.3);
  Normalise(c.samples, 0.45f);
  return c;
}

AudioClip AudioSynth::StarBurst() const {
  AudioClip c = Blank("star_burst", 0.9f);
  const int notes[] = {84, 91, 88, 96, 93, 100};
  for (int k = 0; k < 6; ++k) AddBell(c.samples, m_Rate, k * 0.055, MidiHz(notes[k]), 0.9 - k * 0.055, 0.7f - k * 0.06f, 0.18);
  double phase = 0;
  for (int i = 0; i < static_cast<int>(0.3 * m_Rate); ++i) {
    double t = static_cast<double>(i) / m_Rate;
    phase += (900 + 3000 * t / 0.3) / m_Rate;
    c.samples[i] += 0.25f * Edge(t, 0.3, 0.02, 0.15) * Sine()(phase);
  }
  Normalise(c.samples, 0.4f);
  return c;
}

namespace {

constexpr double kBeat = 60.0 / 84.0;
constexpr int kBars = 8;
constexpr double kBar = 4 * kBeat;
// Cmaj7, Am7, Fmaj7, G6, twice; the chord tones sit in a soft middle register.
constexpr int kChords[kBars][4] = {{48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 55, 59},
                                   {48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 55, 62}};
// Melody on a major pentatonic, as (beat, note, beats); beats count from the loop start.
struct Note {
  double at;
  int note;
  double beats;
};
constexpr Note kMelody[] = {{0, 76, 1.5},  {1.5, 79, 0.5}, {2, 81, 1},    {3, 79, 1},    {4, 76, 2},    {6, 74, 1},
                            {7, 72, 1},    {8, 77, 1.5},   {9.5, 76, 0.5}, {10, 74, 1},  {11, 72, 1},   {12, 74, 3},
                            {16, 76, 1.5}, {17.5, 79, 0.5}, {18, 84, 1},  {19, 81, 1},   {20, 79, 2},   {22, 76, 1},
                            {23, 79, 1},   {24, 81, 1.5},  {25.5, 79, 0.5}, {26, 76, 1}, {27, 74, 1},   {28, 72, 3.5}};
constexpr int kMelodyNotes = static_cast<int>(sizeof(kMelody) / sizeof(kMelody[0]));
constexpr int kVoices = 3;
// Per bar the chord voices and then the bass; then each melody note; the echo; the final level.
constexpr int kChordSlices = kBars * (kVoices + 1);
constexpr int kSlices = kChordSlices + kMelodyNotes + 1 + 1;

}  // namespace

MusicBuilder::MusicBuilder(int sampleRate) : m_Rate(std::clamp(sampleRate, 8000, 192000)) {
  m_Clip.name = "music";
  m_Clip.sampleRate = m_Rate;
  m_Clip.samples.assign(static_cast<std::size_t>(kBars * kBar * m_Rate), 0.0f);
}

int MusicBuilder::SliceCount() { return kSlices; }

bool MusicBuilder::Step() {
  if (Done()) return true;
  std::vector<float>& s = m_Clip.samples;
  const int n = m_Clip.Frames();
  const int slice = m_Next++;
  if (slice < kChordSlices) {
    const int b = slice / (kVoices + 1), part = slice % (kVoices + 1);
    if (part < kVoices) {
      const int first = static_cast<int>(b * kBar * m_Rate);
      const int length = static_cast<int>((kBar + 1.2) * m_Rate);
      const double hz = MidiHz(kChords[b][part + 1] + 12);
      for (int k = 0; k < length; ++k) {
        double t = static_cast<double>(k) / m_Rate;
        float env = Edge(t, kBar + 1.2, 0.5, 1.3);
        float tone = Sine()(hz * t) + Sine()(hz * 1.003 * t + 0.3) + 0.2f * Sine()(hz * 2 * t);
        s[static_cast<std::size_t>((first + k) % n)] += 0.05f * env * tone;
      }
    } else {
      for (int half = 0; half < 2; ++half) {
        AddBell(s, m_Rate, b * kBar + half * 2 * kBeat, MidiHz(kChords[b][0]), 2 * kBeat + 0.4, 0.22f, 0.6, true);
      }
    }
  } else if (slice < kChordSlices + kMelodyNotes) {
    const Note& m = kMelody[slice - kChordSlices];
    AddBell(s, m_Rate, m.at * kBeat, MidiHz(m.note), m.beats * kBeat + 0.8, 0.16f, 0.5, true);
  } else if (slice < kSlices - 1) {
    // A soft echo of two taps, wrapped around the loop so the seam stays invisible. Both read the loop as it
    // was before the echo: the end of it, still untouched, for the first samples, and for the rest a ring of
    // the samples just passed, a second and a half instead of a copy of the whole loop.
    const int d0 = static_cast<int>(0.75 * kBeat * m_Rate), d1 = static_cast<int>(1.5 * kBeat * m_Rate);
    std::vector<float> passed(static_cast<std::size_t>(d1));
    for (int i = 0, at = 0; i < n; ++i, at = at + 1 == d1 ? 0 : at + 1) {  // at: i % d1
      const float dry = s[static_cast<std::size_t>(i)];
      const float near = i >= d0 ? passed[static_cast<std::size_t>(at >= d0 ? at - d0 : at - d0 + d1)]
                                 : s[static_cast<std::size_t>(i - d0 + n)];
      const float far = i >= d1 ? passed[static_cast<std::size_t>(at)] : s[static_cast<std::size_t>(i - d1 + n)];
      passed[static_cast<std::size_t>(at)] = dry;
      float wet = dry;
      wet += 0.22f * near;
      wet += 0.1f * far;
      s[static_cast<std::size_t>(i)] = wet;
    }
  } else {
    Normalise(s, 0.5f);
  }
  return Done();
}

AudioClip MusicBuilder::Take() { return std::move(m_Clip); }

AudioClip AudioSynth::Music() const {
  MusicBuilder builder(m_Rate);
  while (!builder.Step()) {
  }
  return builder.Take();
}

SoundSet AudioSynth::BuildAll() const {
  return {ButtonClick(), Snap(), Release(), BoardFull(), StarBurst(), Music()};
}

}  // namespace pim
