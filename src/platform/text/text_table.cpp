// Reading a table of texts line by line.
#include "platform/text/text_table.h"

#include <algorithm>

#include "platform/base/utf8.h"

namespace pim {
namespace {

// Capitals are not accepted, so keys differing only in case cannot both exist.
bool IsKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-'; }

// The carriage return is dropped at the end only, which lets files with Windows line ends parse
// the same way.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The text with its escapes undone; false when an escape is not one of ours.
bool Unescape(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    // A lone backslash at the end of the text has nothing to escape and refuses the whole line.
    if (i + 1 >= in.size()) return false;
    const char next = in[++i];
    if (next == 'n') out += '\n';
    else if (next == 's') out += ' ';
    else if (next == '\\') out += '\\';
    else return false;
  }
  return true;
}

// Lower-case letters and underscores only: "{n2}" and "{}" are not reported as placeholders.
bool IsPlaceholderName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

}  // namespace

// Never fails as a whole: each refused line adds a problem and the loop goes on, so the result may
// be partly filled or empty.
TextTable TextTable::Parse(std::string_view text, std::vector<std::string>* problems) {
  TextTable table;
  auto refuse = [&](int line, const std::string& why) {
    if (problems) problems->push_back("line " + std::to_string(line) + ": " + why);
  };
  // Left in, the mark would become part of the first line and spoil its key or hide its '#'.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  int number = 0;
  std::string value;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // Moves on before any check, so that each continue below already stands at the next line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    // The first '=' splits the line, so the text itself may hold more of them: "a = b = c" gives
    // the key "a" and the text "b = c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      refuse(number, "no '=' between a key and its text");
      continue;
    }
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty() || !std::all_of(key.begin(), key.end(), IsKeyChar)) {
      refuse(number, "a key is made of a-z, 0-9, '_', '-' and '.'");
      continue;
    }
    // Trimmed before the escapes are undone; the other way round, the spaces written as \s at
    // either end would be lost.
    const std::string_view raw = Trim(line.substr(eq + 1));
    if (!utf8::IsValid(raw)) {
      refuse(number, "the text of " + std::string(key) + " is not UTF-8");
      continue;
    }
    if (!Unescape(raw, value)) {
      refuse(number, "the text of " + std::string(key) + " has an escape other than \\n, \\s and \\\\");
      continue;
    }
    // Checked after unescaping, so a text made only of \s counts as present.
    if (value.empty()) {
      refuse(number, std::string(key) + " has no text");
      continue;
    }
    // emplace leaves an existing entry alone, and its false result is what reveals the duplicate.
    if (!table.m_Texts.emplace(std::string(key), value).second) refuse(number, std::string(key) + " comes twice; the first is kept");
  }
  return table;
}

// The pointer leads into the map and holds as long as the table is neither destroyed nor assigned
// to.
const std::string* TextTable::Find(std::string_view key) const {
  auto it = m_Texts.find(key);
  return it == m_Texts.end() ? nullptr : &it->second;
}

std::vector<char32_t> TextTable::Codepoints(std::string_view skipPrefix) const {
  std::vector<char32_t> all;
  for (const auto& [key, text] : m_Texts) {
    if (!skipPrefix.empty() && std::string_view(key).substr(0, skipPrefix.size()) == skipPrefix) continue;
    for (std::size_t i = 0; i < text.size();) all.push_back(utf8::Next(text, i));
  }
  // unique removes only neighbours, so the sort has to come first.
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

std::vector<std::string> TextTable::Placeholders(std::string_view text) {
  std::vector<std::string> names;
  // The search resumes just after the opening brace, not after the closing one: in "{a {b}" the
  // first try reads "a {b" and is rejected, and the second finds b. A name used twice is listed
  // twice.
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    if (IsPlaceholderName(name)) names.emplace_back(name);
  }
  return names;
}

}  // namespace pim
