// levelpack --folder DIR --out FILE: packs every level file G-P-L.json of DIR, each read strictly, into FILE.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rules/level_file.h"
#include "rules/level_pack.h"

namespace fs = std::filesystem;

namespace {

// Reads every level file of a folder and writes them as one pack. The first problem ends the run,
// with exit code 2 for a bad command line and 1 for anything refused later. The output is written
// last, after every file has parsed and the pack is built.
int Usage() {
  std::fputs("usage: levelpack --folder DIR --out FILE\n", stderr);
  return 2;
}

int Refuse(const std::string& what) {
  std::fprintf(stderr, "levelpack: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--folder") folder = argv[i + 1];
    else if (flag == "--out") out = argv[i + 1];
    else return Usage();
  }
  // The loop takes arguments in pairs and never sees a lone last one. argc counts the program name
  // too, so complete pairs make it odd.
  if (folder.empty() || out.empty() || argc % 2 == 0) return Usage();

  std::vector<pim::LevelPack::Entry> levels;
  std::error_code ec;
  // If the folder cannot be opened, ec is set and the loop has no entries, hence the check after
  // it.
  for (const fs::directory_entry& file : fs::directory_iterator(folder, ec)) {
    const fs::path& path = file.path();
    const std::optional<pim::LevelAddress> at = pim::LevelAddress::Parse(path.stem().string());
    if (!file.is_regular_file() || path.extension() != ".json" || !at)
      return Refuse(path.string() + " is not a level file (G-P-L.json)");
    std::string text;
    if (!pim::ReadText(path.string(), text)) return Refuse("cannot read " + path.string());
    pim::LevelInfo level;
    std::vector<std::string> faults;
    if (!pim::ParseLevel(text, level, faults)) return Refuse(path.string() + ": " + faults.front());
    levels.push_back({*at, std::move(level)});
  }
  if (ec) return Refuse("cannot list " + folder + " (" + ec.message() + ")");
  std::string why;
  const std::optional<std::string> pack = pim::LevelPack::Write(std::move(levels), why);
  if (!pack) return Refuse(why);
  if (!pim::WriteText(out, *pack)) return Refuse("cannot write " + out);
  return 0;
}
