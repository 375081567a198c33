// The language the player reads: the one they picked in the settings, kept in the store, else the device's.
#pragma once

#include <string_view>

#include "platform/text/language.h"

namespace pim {

class LanguageChoice {
 public:
  static constexpr const char* kKey = "Language";

  // The device's language, or the one a --culture name gives (its language, or the nearest the game speaks);
  // English when the game speaks none of them.
  static const Language& OfDevice(std::string_view culture = {});
  // The player's stored pick; none when they never picked one. A tag the game does not know is said in the
  // log and read as none.
  static const Language* Stored();
  // What the game speaks at start: the stored pick, else the device's.
  static const Language& AtStart(std::string_view culture = {});
  // The player picks a language in the settings: it is stored, its texts are in use at once (or, where the
  // build fetches the face of its script when first needed, once that has come), and the bus hears
  // kLanguageChange (the font bakes its glyphs, the reminders are written again).
  static void Pick(const Language& language);
  // The language last picked, in use or waiting for its face; else the one in use.
  static const Language& Latest();
};

}  // namespace pim
