// Effects through the mixer, the music's volume, and the two switches of the player profile.
#include "sound/sound_manager.h"

#include "art/audio_synth.h"
#include "art/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/base/random.h"
#include "progress/player_profile.h"

namespace pim {

// Plays effects and music according to the switches in the player profile. Effects share one check
// in PlayEffect. Music starts from Start when the layout has wired tracks, or from Update once the
// game's own track is ready; after that, the switch and full-screen ads act on its volume.
// m_MusicStarted tells a later switch-on whether a track still has to be started.
void SoundManager::UseSounds(const SoundSet& sounds) {
  m_ButtonClick = &sounds.buttonClick;
  m_SnapToBoard = &sounds.snap;
  m_ReleaseBlock = &sounds.release;
  m_BoardFilled = &sounds.boardFull;
  m_StartUp = &sounds.starBurst;
}

void SoundManager::Awake() {
  m_sInstnace = this;
  m_MusicListener = EventManager::Listen(events::kMusicChange, this, [this] { OnMusicChange(); });
}

void SoundManager::Start() {
  if (m_PlayMusicWhenReady) PlayInGameBG();
}

void SoundManager::Update() {
  // The button click stands for the whole set: once it is filled, the run's sounds are no longer
  // asked for.
  if (m_FollowGameSounds && !m_ButtonClick) {
    if (const SoundSet* sounds = GameSounds::effects()) UseSounds(*sounds);
  }
  if (!m_PlayMusicWhenReady || !m_PlaySceneBGClips.empty()) return;
  const AudioClip* music = GameSounds::music();
  if (!music) return;
  // The track is stored even while music is off. That ends the polling, and OnMusicChange then
  // finds something to start.
  m_PlaySceneBGClips.push_back(music);
  PlayInGameBG();
}

bool SoundManager::IsSoundOn() const {
  const PlayerProfile* profile = PlayerProfile::Instance();
  return (profile ? profile->GetSoundState() : PlayerProfile::StoredSoundState()) == 1;
}

bool SoundManager::IsMusicOn() const {
  const PlayerProfile* profile = PlayerProfile::Instance();
  return (profile ? profile->GetMusicState() : PlayerProfile::StoredMusicState()) == 1;
}

void SoundManager::PlayEffect(const AudioClip* clip) const {
  if (!clip || !IsSoundOn()) return;
  Audio::PlayOneShot(*clip, kEffectVolume);
}

void SoundManager::SetMusicVolume(float volume) const {
  if (Mixer* mixer = Audio::mixer()) mixer->SetMusicVolume(volume);
}

void SoundManager::PlayInGameBG() {
  if (!IsMusicOn() || m_PlaySceneBGClips.empty()) return;
  // The list size is passed as the upper bound, so the index below relies on Range excluding it.
  const int pick = Random::Range(0, static_cast<int>(m_PlaySceneBGClips.size()));
  const AudioClip* track = m_PlaySceneBGClips[static_cast<std::size_t>(pick)];
  if (!track) return;
  // The volume may still be 0 from the switch or an ad, so it is raised before the track begins.
  SetMusicVolume(kMusicVolume);
  if (Mixer* mixer = Audio::mixer()) mixer->PlayMusic(track);
  m_MusicStarted = true;
}

// Music switched on before any track started (it was off at launch) starts one now, or it would stay silent.
void SoundManager::OnMusicChange() {
  SetMusicVolume(IsMusicOn() ? kMusicVolume : 0.0f);
  if (!m_MusicStarted) PlayInGameBG();
}

void SoundManager::OffMusic() { SetMusicVolume(0); }

void SoundManager::OnMusic() {
  // An ad that closes must not make music audible for a player who has it switched off.
  if (!IsMusicOn()) return;
  SetMusicVolume(kMusicVolume);
  if (!m_MusicStarted) PlayInGameBG();
}

}  // namespace pim
