// Asking the browser or the environment which languages the player reads.
#include "platform/text/device_languages.h"

#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pim {
namespace {

#ifdef __EMSCRIPTEN__
// The list joined with commas (no tag holds one); null when the browser tells none.
EM_JS(char*, pim_navigator_languages, (), {
  try {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    var text = Array.prototype.join.call(list, ",");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});
#endif

}  // namespace

std::vector<std::string> DeviceLanguages() {
  std::vector<std::string> out;
#ifdef __EMSCRIPTEN__
  if (char* joined = pim_navigator_languages()) {
    std::string_view rest = joined;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      if (rest.substr(0, comma).size() > 0) out.emplace_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    std::free(joined);
  }
#else
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && value[0] != '\0') {
      out.emplace_back(value);
      break;
    }
  }
#endif
  return out;
}

}  // namespace pim
