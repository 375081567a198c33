// Names of the outcomes and the address check shared by every HTTP client.
#include "platform/services/http_client.h"

namespace pim {

const char* ToString(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::Answered: return "answered";
    case HttpOutcome::TimedOut: return "timed out";
    case HttpOutcome::TooLarge: return "answer too large";
    case HttpOutcome::Failed: return "failed";
  }
  return "unknown";
}

bool IsHttpUrl(const std::string& url) {
  std::size_t hostStart = 0;
  if (url.rfind("http://", 0) == 0) {
    hostStart = 7;
  } else if (url.rfind("https://", 0) == 0) {
    hostStart = 8;
  } else {
    return false;
  }
  if (url.size() <= hostStart || url[hostStart] == '/') return false;
  // Control characters and spaces never belong in an address we send.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

}  // namespace pim
