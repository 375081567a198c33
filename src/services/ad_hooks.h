// What the ad front asks of the layers above it: the screen flow keeps the UI clear of the banner, the sound
// manager silences the music under full-screen ads. The scene layout wires the implementations in.
#pragma once

namespace pim {

class BannerSpace {
 public:
  virtual ~BannerSpace() = default;
  // Called each time a banner is created, with its height in screen pixels.
  virtual void SetBannerSize(float bannerPixels) = 0;
};

class MusicControl {
 public:
  virtual ~MusicControl() = default;
  virtual void OffMusic() = 0;  // a full-screen ad starts
  virtual void OnMusic() = 0;   // it closed: back to the player's setting
};

}  // namespace pim
