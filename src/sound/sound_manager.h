// Sound as the game uses it: which effect plays when, under the sound switch, and the music at the player's
// setting (the engine's mixer is platform/audio, the sounds are made in art/audio_synth, the device is opened
// by app/game_audio).
#pragma once

#include <vector>

#include "infra/event_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace pim {

struct SoundSet;

// Its own singleton: the one made last is the one everybody reaches. The switches are read from the player
// profile at every call (from the store where the scene has no profile); no copy is kept. The music is never stopped, only turned down to 0 and back up.
class SoundManager : public Component {
 public:
  static constexpr float kMusicVolume = 0.3f;
  static constexpr float kEffectVolume = 1.0f;

  static SoundManager* Instance() { return m_sInstnace.Get(); }

  // Set by the scene layout; a missing clip plays nothing. Left unset, the clips are the run's own sounds,
  // taken when the program has made them (the device opens beside the first frames, the music takes longer).
  // The music starts as soon as there is a track, while music is on.
  std::vector<const AudioClip*> m_PlaySceneBGClips;
  const AudioClip* m_ButtonClick = nullptr;
  const AudioClip* m_SnapToBoard = nullptr;
  const AudioClip* m_ReleaseBlock = nullptr;
  const AudioClip* m_BoardFilled = nullptr;
  const AudioClip* m_StartUp = nullptr;
  bool m_PlayMusicWhenReady = true;
  bool m_FollowGameSounds = true;

  // The effects of one sound set, as the layout wires them.
  void UseSounds(const SoundSet& sounds);

  void Awake() override;
  void Start() override;
  void Update() override;

  bool IsSoundOn() const;
  bool IsMusicOn() const;

  void PlayButtonClick() { PlayEffect(m_ButtonClick); }
  void PlaySnapOnBoard() { PlayEffect(m_SnapToBoard); }
  void PlayReleaseBlock() { PlayEffect(m_ReleaseBlock); }
  void PlayBoardFulfilled() { PlayEffect(m_BoardFilled); }
  void PlayStarup() { PlayEffect(m_StartUp); }

  // A track chosen at random from the list starts, while music is on.
  void PlayInGameBG();
  // "MusicChange": the switch was flipped.
  void OnMusicChange();
  // A full-screen ad starts, and has closed.
  void OffMusic();
  void OnMusic();

  bool musicStarted() const { return m_MusicStarted; }

 private:
  void PlayEffect(const AudioClip* clip) const;
  void SetMusicVolume(float volume) const;

  bool m_MusicStarted = false;
  Subscription m_MusicListener;

  static inline Weak<SoundManager> m_sInstnace;
};

}  // namespace pim
