// The game's events on the bus, each named once: who raises it, and what its listeners read when it comes.
// No event carries a value; the texts are the names the log and the tests know, so they stay as they are.
#pragma once

#include <string_view>

namespace pim {

// The name of a bus event. The game's names are the constants below; only the bus's own tests make others.
struct EventName {
  std::string_view text;
  constexpr bool operator==(const EventName&) const = default;
};

namespace events {

// PlayerProfile, once a change of the coin balance is stored (a grant whole, before its coins fly); the
// coin counters read the balance.
inline constexpr EventName kCoinChanged{"CoinChanged"};
// PlayerProfile, once a change of the star total is stored; the star counter reads it.
inline constexpr EventName kStarChanged{"StarChanged"};
// UIManager, when the banner's space at the bottom changes; screens lay their bottom edge out again from it.
inline constexpr EventName kBannerSizeUpdated{"BannerSizeUpdated"};
// AdsManager, as an interstitial is about to show; UIManager puts up the loading cover.
inline constexpr EventName kShowAdLoading{"ShowAdLoading"};
// AdsManager, when an interstitial has closed; UIManager takes the loading cover down.
inline constexpr EventName kInterstitialAdClosed{"InterstitialAdClosed"};
// The unlock popups, once a premium or a classic pack is unlocked; the pack list refreshes its tiles.
inline constexpr EventName kPremiumPackUnpacked{"PremiumPackUnpacked"};
inline constexpr EventName kClassicPackUnpacked{"ClassicPackUnpacked"};
// The settings and pause panels, when the music switch flips; SoundManager reads the switch.
inline constexpr EventName kMusicChange{"MusicChange"};
// The settings and pause panels, when "Symbols on pieces" flips; the play controller redraws the pieces.
inline constexpr EventName kPieceSymbolsChange{"PieceSymbolsChange"};
// LanguageChoice, once the player's pick of a language is stored and its texts are in use; the game font
// bakes its glyphs, the reminders are written again in it.
inline constexpr EventName kLanguageChange{"LanguageChange"};
// The settings' list of languages, as it shows: the game font takes every language's own name.
inline constexpr EventName kLanguageListShown{"LanguageListShown"};
// RemoteServices, when the remote ad settings have arrived; the ad pacing (OrvikLib) reads them.
inline constexpr EventName kUpdateAdsConfig{"UpdateAdsConfig"};

// Every name above, for tests that raise them all.
inline constexpr EventName kAll[] = {kCoinChanged,         kStarChanged,         kBannerSizeUpdated,
                                     kShowAdLoading,       kInterstitialAdClosed, kPremiumPackUnpacked,
                                     kClassicPackUnpacked, kMusicChange,          kPieceSymbolsChange,
                                     kUpdateAdsConfig,     kLanguageChange,       kLanguageListShown};

}  // namespace events
}  // namespace pim
