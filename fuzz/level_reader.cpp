// The level reader on any text: never a crash, and what it accepts writes and rereads to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "rules/level_info.h"

using namespace pim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<LevelInfo> info = LevelInfo::LoadFromJson(text, "fuzz");
  if (!info) return 0;
  const std::string written = info->ToJson();
  const std::optional<LevelInfo> reread = LevelInfo::LoadFromJson(written, "fuzz");
  if (!reread) fuzz::Fail("a record the reader made does not read back");
  if (!(*reread == *info)) fuzz::Fail("a record changed on its way through the file form");
  if (reread->ToJson() != written) fuzz::Fail("writing a reread record gives other text");
  if (info->IsPlayable("fuzz") != reread->IsPlayable("fuzz")) fuzz::Fail("the reread record is judged otherwise");
  return 0;
}
