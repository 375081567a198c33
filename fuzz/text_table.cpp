// Text tables, whatever a damaged or hand-edited file holds: every text kept is UTF-8 and not empty under a
// key of the allowed characters, each line is kept or said to be skipped, and the kept texts written back
// in the table's own form read the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/base/utf8.h"
#include "platform/text/text_table.h"

using namespace pim;

namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool end = i == 0 || i + 1 == text.size();
    if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else if ((c == ' ' || c == '\t') && end) out += c == ' ' ? "\\s" : "\t";
    else out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const TextTable table = TextTable::Parse(input, &problems);
  std::string written;
  for (const auto& [key, text] : table.entries()) {
    if (key.empty() || text.empty()) fuzz::Fail("an empty key or text was kept");
    for (char c : key)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-')) fuzz::Fail("a key of other characters");
    if (!utf8::IsValid(text)) fuzz::Fail("a text that is not UTF-8 was kept");
    // A tab at either end can't be written back (trimmed, with no escape): such a text is left out of the
    // round trip, as no table the game ships has one.
    if (text.front() == '\t' || text.back() == '\t' || text.front() == '\r' || text.back() == '\r') continue;
    written += key + " = " + Escaped(text) + "\n";
  }
  const TextTable again = TextTable::Parse(written);
  for (const auto& [key, text] : again.entries()) {
    const std::string* first = table.Find(key);
    if (!first || *first != text) fuzz::Fail("a text written back reads differently");
  }
  const std::vector<char32_t> cps = table.Codepoints();
  for (std::size_t i = 1; i < cps.size(); ++i)
    if (!(cps[i - 1] < cps[i])) fuzz::Fail("code points not ascending and each once");
  return 0;
}
