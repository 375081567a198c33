// Looking texts up, filling them in, and reading a language's table.
#include "platform/text/texts.h"

#include <algorithm>
#include <set>

#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/base/utf8.h"
#include "platform/text/english_texts.h"
#include "platform/text/pseudo_language.h"

namespace pim {
namespace {

// 256 KiB; Load reports a larger file and the language then shows in English.
constexpr std::size_t kMaxTableBytes = 256u << 10;

// Kept in the current EngineContext, so each context has its own language, table and record of
// missing keys.
struct TextsState {
  const Language* language = nullptr;  // null: English
  TextTable table;                     // the language's own; English's is shared
  std::uint64_t generation = 0;
  std::set<std::string, std::less<>> missingSaid;
};

TextsState& State() { return EngineContext::Current().Get<TextsState>(); }

const char* FormName(PluralForm form) {
  switch (form) {
    case PluralForm::One: return "one";
    case PluralForm::Few: return "few";
    case PluralForm::Many: return "many";
    case PluralForm::Other: return "other";
  }
  return "other";
}

// The first argument with the name wins if two share it.
const TextArg* ArgNamed(std::span<const TextArg> args, std::string_view name) {
  for (const TextArg& a : args)
    if (a.name == name) return &a;
  return nullptr;
}

// The text of a key in one table: itself, or its form for the count.
const std::string* FindIn(const TextTable& table, const Language& language, std::string_view key,
                          std::span<const TextArg> args) {
  // A key found as written wins over its counted forms. Otherwise "shop.need" with a count of 3 in
  // Russian tries "shop.need.few" and then "shop.need.other".
  if (const std::string* plain = table.Find(key)) return plain;
  const TextArg* count = ArgNamed(args, "count");
  std::string counted(key);
  counted += '.';
  const std::size_t stem = counted.size();
  // Without a numeric argument named "count" no form can be chosen, and only ".other" is tried.
  if (count && count->kind == TextArg::Kind::Number) {
    counted += FormName(language.FormOf(count->number));
    if (const std::string* form = table.Find(counted)) return form;
    // Cuts back to the key and its dot, so that "other" can replace the form that was not found.
    counted.resize(stem);
  }
  counted += "other";
  return table.Find(counted);
}

// Declared ahead because the three call each other: Lookup fills the text, Fill asks for values,
// and a value that is a key looks up again.
std::string Fill(std::string_view text, std::span<const TextArg> args, int depth);
std::string Lookup(std::string_view key, std::span<const TextArg> args, int depth);

std::string ValueOf(const TextArg& arg, std::span<const TextArg> args, int depth) {
  const NumberFormat& numbers = Texts::Numbers();
  switch (arg.kind) {
    case TextArg::Kind::Number: return numbers.Integer(arg.number);
    case TextArg::Kind::Percent: return numbers.Percent(arg.value, arg.decimals);
    case TextArg::Kind::Text: return arg.text;
    // The depth ends texts that name each other in a circle: Fill adds one for each level, and at
    // 4 the key itself is written instead of its text.
    case TextArg::Kind::Key: return depth < 4 ? Lookup(arg.text, args, depth) : arg.text;
  }
  return {};
}

// Each value is appended as it comes and not scanned again, so braces inside a Text argument stay
// as they are.
std::string Fill(std::string_view text, std::span<const TextArg> args, int depth) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t open = text.find('{', i);
    if (open == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, open - i));
    const std::size_t close = text.find('}', open);
    const TextArg* arg = close == std::string_view::npos ? nullptr : ArgNamed(args, text.substr(open + 1, close - open - 1));
    if (!arg) {
      // Not one of the values given: shown as written.
      out += '{';
      // Steps over the brace alone, so a placeholder later in the same stretch is still found: "{x
      // {count}" keeps "{x " and fills the count.
      i = open + 1;
      continue;
    }
    out += ValueOf(*arg, args, depth + 1);
    i = close + 1;
  }
  return out;
}

// Tries the chosen language, then English, then gives the key itself, so a missing text stays
// visible on screen.
std::string Lookup(std::string_view key, std::span<const TextArg> args, int depth) {
  TextsState& s = State();
  const std::string* text = s.language ? FindIn(s.table, *s.language, key, args) : nullptr;
  if (!text) {
    // The English text is picked by English plural rules, as its table has only English forms.
    text = FindIn(Texts::English(), Language::English(), key, args);
    // Each key is reported once per language chosen, and at most 1000 are remembered, so lookups
    // repeated every frame do not flood the log. With a text found, the condition implies that
    // s.language is set, which the message relies on.
    if ((s.language || !text) && s.missingSaid.size() < 1000 && s.missingSaid.emplace(key).second) {
      Log::Error(text ? "No " + std::string(s.language->tag) + " text for " + std::string(key) + "; it shows in English"
                      : "No text for " + std::string(key));
    }
  }
  if (!text) return std::string(key);
  return Fill(*text, args, depth);
}

}  // namespace

const Language& Texts::Current() {
  const Language* l = State().language;
  return l ? *l : Language::English();
}

const TextTable& Texts::English() {
  // Parsed on first use and shared by all contexts; function-local, so its construction waits
  // until it is asked for.
  static const TextTable table = [] {
    std::vector<std::string> problems;
    TextTable t = TextTable::Parse(EnglishTextsSource(), &problems);
    for (const std::string& p : problems) Log::Error("Text table en, " + p);
    return t;
  }();
  return table;
}

// Returns the table without touching the current language. A file that can't be read gives an
// empty table, so every lookup falls through to English.
TextTable Texts::Load(const Language& language) {
  if (language == Language::English()) return English();
  if (language.pseudo) return PseudoTable(English());
  const std::string name = "text/" + std::string(language.tag) + ".txt";
  ResourceText file = Resources::ReadFile(name, kMaxTableBytes);
  if (file.status != ResourceStatus::Ok) {
    Log::Error("Text table " + std::string(language.tag) + (file.status == ResourceStatus::TooLarge ? " is too large" : " can't be read") +
               " (" + Resources::Root() + "/" + name + "); its texts show in English");
    return {};
  }
  std::vector<std::string> problems;
  TextTable table = TextTable::Parse(file.text, &problems);
  for (const std::string& p : problems) Log::Error("Text table " + std::string(language.tag) + ", " + p);
  return table;
}

// Keeps a pointer to the language, so the argument must outlive its use here; the entries of
// Language::All() do.
void Texts::Use(const Language& language) {
  TextsState& s = State();
  if (language == Language::English()) {
    // English is stored as null with an empty table, which lets Lookup go straight to the shared
    // English one.
    s.language = nullptr;
    s.table = TextTable();
  } else {
    s.table = Load(language);
    s.language = &language;
  }
  s.missingSaid.clear();
  // Goes up on every call, even for the language already in use, so text kept from an earlier
  // generation can be recognised as stale.
  ++s.generation;
}

std::uint64_t Texts::Generation() { return State().generation; }

std::string Texts::Get(std::string_view key, std::span<const TextArg> args) { return Lookup(key, args, 0); }

std::string Texts::Resolve(const LocalText& text) {
  if (!text.key.empty()) return Lookup(text.key, text.args, 0);
  // With an empty key only the first argument is written, and any further ones are ignored.
  return text.args.empty() ? std::string() : ValueOf(text.args.front(), text.args, 0);
}

std::vector<char32_t> Texts::Codepoints() {
  // The web page's own words ("web." keys) are drawn by the browser, before the game runs.
  std::vector<char32_t> all = English().Codepoints("web.");
  const TextsState& s = State();
  // The language's own texts are added to the English ones, not put in their place, because any
  // missing key shows in English.
  if (s.language) {
    std::vector<char32_t> own = s.table.Codepoints("web.");
    all.insert(all.end(), own.begin(), own.end());
  }
  const NumberFormat& n = Numbers();
  // Separators and signs come from the number format and appear in no table, so they are added
  // here, as is the language's own name. The percent pattern goes in whole, braces included.
  for (const char* part : {n.decimal, n.group, n.percent, Current().ownName}) {
    const std::string_view text = part;
    for (std::size_t i = 0; i < text.size();) all.push_back(utf8::Next(text, i));
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

}  // namespace pim
