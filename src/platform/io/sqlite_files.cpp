// Renaming a damaged database out of the way, side files and all.
#include "platform/io/sqlite_files.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace pim::sqlite {
namespace {

namespace fs = std::filesystem;

// The form has no colons or spaces, so it fits in a file name. It counts whole seconds, so two
// calls can get the same stamp.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

std::string MoveAsideDamaged(const std::string& path, std::string& error, std::vector<std::string>& sideErrors) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  // The database goes first: if it can't be moved, its side files are still beside it under
  // matching names.
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kSideSuffixes) {
    const std::string side = path + suffix;
    if (!fs::exists(side, ec)) continue;
    // SQLite finds side files by the database's name, so they take the same new stem. One that
    // fails is noted and the rest still move.
    fs::rename(side, target + suffix, ec);
    if (ec) sideErrors.push_back(side + ": " + ec.message());
  }
  return target;
}

}  // namespace pim::sqlite
