// Application services: the running platform, the package identifier, opening links, quitting, frame rate.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pim {

enum class Platform { Linux, Windows, MacOS, Android, IOS, Web };

class Application {
 public:
  static Platform platform();
  static std::string_view identifier();

  // Opens http, https, mailto and market links with the desktop's opener, never through a shell. Other
  // schemes and malformed links are refused. True when the opener was started.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableURL(std::string_view url);
  // Replaces the opener (tests); an empty function restores the desktop one.
  using UrlLauncher = std::function<bool(const std::string& url)>;
  static void SetUrlLauncher(UrlLauncher launcher);

  // The main loop reads the flag and ends after the current frame.
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();

  // Frames per second the loop aims for; 0 or less means as fast as the display allows.
  static void SetTargetFrameRate(int fps);
  static int targetFrameRate();

  // The game's report of what is on screen, as one JSON object, for whoever drives it from outside (the
  // browser page asks for it). "{}" until the program installs a maker; an empty function removes it.
  using StateReportMaker = std::function<std::string()>;
  static void SetStateReportMaker(StateReportMaker maker);
  static std::string StateReport();

  // A step of the start reached: in a browser a performance mark "pimlaro:<step>" that the page and its
  // tests read; elsewhere nothing (the desktop's start-up report times the process from outside).
  static void MarkStartStep(const char* step);
};

}  // namespace pim
