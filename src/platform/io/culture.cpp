// Formatting and strict parsing of date texts under a pattern, and the table of known cultures.
#include "platform/io/culture.h"

#include <cstdlib>

#include "platform/base/engine_context.h"
#include "platform/base/log.h"

namespace pim {
namespace {

// Turns dates into text and back under patterns such as "dd/MM/yyyy HH:mm:ss", and picks the
// culture whose pattern applies. FormatGeneral and ParseGeneral split the pattern alike: a run of
// one repeated pattern letter is a field, and other characters stand for themselves. A new letter
// therefore has to be added to this test and to both methods. Find and FromEnvironment return
// entries of a static table, so their results stay valid while the program runs. Current takes its
// choice from the environment on first use and keeps it for the engine context until SetCurrent
// replaces it.
bool IsPatternLetter(char c) {
  return c == 'y' || c == 'M' || c == 'd' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't';
}

// Folds ASCII letters only, so the result does not depend on the C locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Ignores case and treats underscore as hyphen, so "de_DE" from the environment finds "de-DE".
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] == '_' ? '-' : Lower(a[i]);
    char y = b[i] == '_' ? '-' : Lower(b[i]);
    if (x != y) return false;
  }
  return true;
}

// Pads with zeros but never cuts: 7 at width 2 gives "07", 2026 at width 1 gives "2026". The sign
// comes on top of the width, so -5 at width 4 gives "-0005".
void AppendNumber(std::string& out, int v, int width) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (v < 0) out += '-';
  for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
  out += digits;
}

// Reads a number of exactly `width` digits, or 1 to 2 digits when width is 1.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, int width) {
  std::size_t max = width == 1 ? 2 : static_cast<std::size_t>(width);
  std::size_t n = 0;
  int v = 0;
  while (n < max && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
    v = v * 10 + (text[pos + n] - '0');
    ++n;
  }
  // At width 2, "7/" fails for want of a second digit. On failure pos stays where it was.
  if (n == 0 || (width > 1 && n != max)) return std::nullopt;
  pos += n;
  return v;
}

struct CurrentCulture {
  const Culture* culture = nullptr;
};

// Returns a reference to the stored pointer, so callers can set it as well as read it; null means
// that no culture has been chosen yet.
const Culture*& CurrentStorage() { return EngineContext::Current().Get<CurrentCulture>().culture; }

}  // namespace

Culture::Culture(std::string name, std::string pattern, std::string am, std::string pm)
    : m_Name(std::move(name)), m_Pattern(std::move(pattern)), m_Am(std::move(am)), m_Pm(std::move(pm)) {}

std::string Culture::FormatGeneral(const DateTime& t) const {
  std::string out;
  for (std::size_t i = 0; i < m_Pattern.size();) {
    char c = m_Pattern[i];
    std::size_t run = 1;
    while (IsPatternLetter(c) && i + run < m_Pattern.size() && m_Pattern[i + run] == c) ++run;
    int width = static_cast<int>(run);
    // The zero sends literals to the default branch, which copies them one at a time.
    switch (IsPatternLetter(c) ? c : '\0') {
      case 'y': AppendNumber(out, t.date.year, width); break;
      case 'M': AppendNumber(out, t.date.month, width); break;
      case 'd': AppendNumber(out, t.date.day, width); break;
      // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
      case 'h': AppendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, width); break;
      case 'H': AppendNumber(out, t.hour, width); break;
      case 'm': AppendNumber(out, t.minute, width); break;
      case 's': AppendNumber(out, t.second, width); break;
      // The whole run yields one marker, however many letters it has.
      case 't': out += t.hour < 12 ? m_Am : m_Pm; break;
      default: out += c; break;
    }
    i += run;
  }
  return out;
}

std::optional<DateTime> Culture::ParseGeneral(std::string_view text) const {
  // Fields that the pattern lacks keep the defaults of DateTime, such as midnight for the time.
  DateTime t;
  // Hour and marker are kept apart until the end, because the marker may follow the hour in the
  // pattern, as it does in en-US.
  std::optional<int> hour12;
  std::optional<bool> pm;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < m_Pattern.size();) {
    char c = m_Pattern[i];
    std::size_t run = 1;
    while (IsPatternLetter(c) && i + run < m_Pattern.size() && m_Pattern[i + run] == c) ++run;
    i += run;
    if (!IsPatternLetter(c)) {
      if (pos >= text.size() || text[pos] != c) return std::nullopt;
      ++pos;
      continue;
    }
    if (c == 't') {
      // The markers must match in case too, and the morning one is tried first. pos never exceeds
      // the text's length, so substr cannot throw.
      if (text.substr(pos, m_Am.size()) == m_Am) {
        pm = false;
        pos += m_Am.size();
      } else if (text.substr(pos, m_Pm.size()) == m_Pm) {
        pm = true;
        pos += m_Pm.size();
      } else {
        return std::nullopt;
      }
      continue;
    }
    auto v = ReadNumber(text, pos, static_cast<int>(run));
    if (!v) return std::nullopt;
    switch (c) {
      case 'y': t.date.year = *v; break;
      case 'M': t.date.month = *v; break;
      case 'd': t.date.day = *v; break;
      case 'h': hour12 = *v; break;
      case 'H': t.hour = *v; break;
      case 'm': t.minute = *v; break;
      default: t.second = *v; break;
    }
  }
  // Text left over after the last field makes the whole parse fail.
  if (pos != text.size()) return std::nullopt;
  if (hour12) {
    if (*hour12 < 1 || *hour12 > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15; without a marker the hour is read as
    // morning.
    t.hour = *hour12 % 12 + (pm.value_or(false) ? 12 : 0);
  }
  if (!Calendar::IsValid(t)) return std::nullopt;
  return t;
}

const std::vector<const Culture*>& Culture::Known() {
  static const Culture cultures[] = {
      {"en-US", "M/d/yyyy h:mm:ss tt"}, {"en-GB", "dd/MM/yyyy HH:mm:ss"}, {"de-DE", "dd.MM.yyyy HH:mm:ss"},
      {"fr-FR", "dd/MM/yyyy HH:mm:ss"}, {"es-ES", "dd/MM/yyyy H:mm:ss"},  {"pt-BR", "dd/MM/yyyy HH:mm:ss"},
      {"ru-RU", "dd.MM.yyyy H:mm:ss"},  {"ja-JP", "yyyy/MM/dd H:mm:ss"},  {"zh-CN", "yyyy/M/d H:mm:ss"},
      {"invariant", "MM/dd/yyyy HH:mm:ss"},
  };
  // Built once from the static array, whose elements never move, so the pointers stay good.
  static const std::vector<const Culture*> known = [] {
    std::vector<const Culture*> list;
    for (const Culture& c : cultures) list.push_back(&c);
    return list;
  }();
  return known;
}

const Culture* Culture::Find(std::string_view name) {
  for (const Culture* c : Known()) {
    if (SameName(c->Name(), name)) return c;
  }
  return nullptr;
}

// Dereferenced without a check, so the table must keep this entry; the same goes for "en-US" in
// FromEnvironment.
const Culture& Culture::Invariant() { return *Find("invariant"); }

const Culture& Culture::FromEnvironment() {
  const Culture& fallback = *Find("en-US");
  const char* value = nullptr;
  // The first variable that is set and not empty wins, in the usual POSIX order of precedence.
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && v[0] != '\0') {
      value = v;
      break;
    }
  }
  if (!value) return fallback;
  std::string_view locale(value);
  // Drops encoding and modifier: "de_DE.UTF-8" becomes "de_DE". Without either, the whole text is
  // kept.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (const Culture* c = Find(locale)) return *c;
  std::string_view language = locale.substr(0, locale.find_first_of("_-"));
  if (language.empty()) return fallback;
  // Without an exact match the first entry of the same language is taken, so table order matters:
  // "en_AU" gives en-US, which stands before en-GB.
  for (const Culture* c : Known()) {
    if (SameName(c->Name().substr(0, c->Name().find('-')), language)) return *c;
  }
  return fallback;
}

const Culture& Culture::Current() {
  const Culture*& current = CurrentStorage();
  if (!current) current = &FromEnvironment();
  return *current;
}

void Culture::SetCurrent(std::string_view name) {
  // An empty name goes back to the environment's culture silently; an unknown one does the same
  // but logs an error.
  const Culture* found = name.empty() ? nullptr : Find(name);
  if (!name.empty() && !found) {
    Log::Error("Unknown culture " + std::string(name) + "; using " + FromEnvironment().Name());
  }
  CurrentStorage() = found ? found : &FromEnvironment();
}

}  // namespace pim
