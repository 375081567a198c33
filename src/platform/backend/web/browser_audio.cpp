// In the browser the sound goes out through an audio context of the page's own, at the mixer's rate, so
// nothing is converted; SDL's audio (and its converters and resampler) is not in this build.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/base/log.h"

namespace pim {
namespace {

// Frames per block the page asks for: about 23 ms at 44.1 kHz, as SDL's device had.
constexpr int kBlockFrames = 1024;

// A script processor asks for each block on the main thread (this build has no threads); the mixer fills
// it in the program's memory, and the same signal goes to every channel. Returns 0 when the browser has no
// audio context or cannot run one at this rate. The page's hooks find the context under Module.pimlaroAudio
// (resumed on a touch, suspended while hidden).
EM_JS(int, pim_open_page_audio, (int rate, int frames, float* block, void* output), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var context;
  try {
    context = new Context({sampleRate: rate});
  } catch (e) {
    return 0;
  }
  if (context.sampleRate !== rate) {
    context.close();
    return 0;
  }
  var node = context.createScriptProcessor(frames, 0, 2);
  node.onaudioprocess = function(event) {
    _pim_page_audio_fill(output, frames);
    var samples = HEAPF32.subarray(block >> 2, (block >> 2) + frames);
    for (var c = 0; c < event.outputBuffer.numberOfChannels; c++) event.outputBuffer.getChannelData(c).set(samples);
  };
  node.connect(context.destination);
  Module["pimlaroAudio"] = {context: context, node: node};
  return 1;
});

EM_JS(void, pim_close_page_audio, (), {
  var audio = Module["pimlaroAudio"];
  if (!audio) return;
  audio.node.onaudioprocess = null;
  audio.node.disconnect();
  audio.context.close();
  delete Module["pimlaroAudio"];
});

class BrowserAudio : public AudioOutput {
 public:
  explicit BrowserAudio(Mixer& mixer) : m_Mixer(mixer) {}
  ~BrowserAudio() override { Close(); }

  bool Open() override {
    if (m_Open) return true;
    m_Open = pim_open_page_audio(m_Mixer.SampleRate(), kBlockFrames, m_Block.data(), this) != 0;
    if (!m_Open) {
      Log::Error("Audio unavailable: the browser has no audio context at " + std::to_string(m_Mixer.SampleRate()) +
                 " Hz");
      return false;
    }
    Log::Info("Audio open: " + std::to_string(m_Mixer.SampleRate()) + " Hz in the page");
    return true;
  }
  void Close() override {
    if (!m_Open) return;
    pim_close_page_audio();
    m_Open = false;
  }
  bool IsOpen() const override { return m_Open; }

  void Fill(int frames) { m_Mixer.Mix(m_Block.data(), std::min(frames, kBlockFrames), 1); }

 private:
  Mixer& m_Mixer;
  bool m_Open = false;
  std::array<float, kBlockFrames> m_Block{};
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::For(Mixer& mixer) { return std::make_unique<BrowserAudio>(mixer); }

}  // namespace pim

extern "C" EMSCRIPTEN_KEEPALIVE void pim_page_audio_fill(void* output, int frames) {
  static_cast<pim::BrowserAudio*>(output)->Fill(frames);
}
