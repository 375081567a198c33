// The compact level pack on any bytes: never a crash or a read past its end, and every level it gives has a
// board of its width by its height.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "rules/level_pack.h"

using namespace pim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string why;
  const std::optional<LevelPack> pack = LevelPack::Parse(std::string(reinterpret_cast<const char*>(data), size), why);
  if (!pack) {
    if (why.empty()) fuzz::Fail("a pack refused without a reason");
    return 0;
  }
  // The first packs' first levels, where the seeds have theirs.
  for (int p = 0; p < 4; ++p) {
    for (int l = 0; l < 8; ++l) {
      const std::optional<LevelInfo> level = pack->Find({0, p, l});
      if (!level) continue;
      if (level->m_Board.size() != static_cast<std::size_t>(level->m_Width) * static_cast<std::size_t>(level->m_Height))
        fuzz::Fail("a level whose board is not its width by its height");
      if (level->m_Pack != p || level->m_ID != l) fuzz::Fail("a level found at another address");
    }
  }
  return 0;
}
