// Where the mixer's sound goes: SDL's audio device on the desktop, the page's audio context in the browser.
#pragma once

#include <memory>

namespace pim {

class Mixer;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts pulling from the mixer; logs and returns false when there is no output (the game runs silent).
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // This platform's output for the mixer, which must outlive it; defined by the backend the build has.
  static std::unique_ptr<AudioOutput> For(Mixer& mixer);
};

}  // namespace pim
