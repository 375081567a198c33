// Cultures: a name and the general date-and-time pattern (short date, a space, long time) used for
// date texts in the settings store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/calendar.h"

namespace pim {

class Culture {
 public:
  // Pattern letters: yyyy, M/MM, d/dd, h/hh (12-hour), H/HH, m/mm, s/ss, tt (AM/PM designator); any other
  // character stands for itself.
  Culture(std::string name, std::string pattern, std::string am = "AM", std::string pm = "PM");

  const std::string& Name() const { return m_Name; }
  const std::string& Pattern() const { return m_Pattern; }

  std::string FormatGeneral(const DateTime& t) const;
  // Strict: the whole text must follow the pattern and name a real date and time.
  std::optional<DateTime> ParseGeneral(std::string_view text) const;

  // Names compare without case, and "_" stands for "-" ("de_de" finds de-DE). The invariant culture is
  // named "invariant".
  static const Culture* Find(std::string_view name);
  static const std::vector<const Culture*>& Known();
  static const Culture& Invariant();

  // The culture date texts use: set from the --culture option, else taken from the environment.
  static const Culture& Current();
  // An empty or unknown name (the latter logged) selects the environment's culture.
  static void SetCurrent(std::string_view name);
  // LC_ALL, LC_TIME, then LANG ("de_DE.UTF-8" gives de-DE, "de_AT" the first culture of that language);
  // unset, "C", "POSIX" or unknown give en-US.
  static const Culture& FromEnvironment();

 private:
  std::string m_Name;
  std::string m_Pattern;
  std::string m_Am;
  std::string m_Pm;
};

}  // namespace pim
