// A sound as mono float samples in -1..1 at a fixed sample rate.
#pragma once

#include <string>
#include <vector>

namespace pim {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  int Frames() const { return static_cast<int>(samples.size()); }
  float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace pim
