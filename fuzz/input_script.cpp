// Input scripts, whatever a file holds: the first byte picks a run length given on the command line (or
// none) and the rest is the script. A refused script names a line of the file; a parsed one keeps its
// events in frame order, on the screen as its resizes leave it and inside the run, and the run stays within
// what a run may last.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/input_script.h"
#include "fuzz_check.h"
#include "platform/backend/headless/headless_backend.h"

using namespace pim;

namespace {

// "line N: ..." with N one of the text's lines, counted as a text editor counts them.
bool NamesALine(const std::string& error, std::string_view text) {
  if (error.rfind("line ", 0) != 0) return false;
  std::size_t at = 5, line = 0;
  while (at < error.size() && error[at] >= '0' && error[at] <= '9' && line < 1'000'000'000)
    line = line * 10 + static_cast<std::size_t>(error[at++] - '0');
  if (at == 5 || error.compare(at, 2, ": ") != 0) return false;
  std::size_t lines = 1;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) lines += text[i] == '\n';
  return line >= 1 && line <= lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  static const int kFrames[] = {0, 1, 30, 600, CommandLine::kMaxFrames};
  InputScript::Limits limits;
  limits.width = 1080;
  limits.height = 1920;
  limits.frames = kFrames[data[0] % std::size(kFrames)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string error;
  std::optional<InputScript> script = InputScript::Parse(text, limits, error);
  if (!script) {
    if (!NamesALine(error, text)) fuzz::Fail("a refusal that names no line of the script");
    return 0;
  }
  if (!error.empty()) fuzz::Fail("a parsed script left an error");
  const int run = script->RunFrames();
  if (run < 1 || run > CommandLine::kMaxFrames) fuzz::Fail("a run longer than any run may last");
  if (limits.frames > 0 && run != limits.frames) fuzz::Fail("a run other than the frames given");
  int previous = 0;
  int width = limits.width, height = limits.height;
  for (const InputEvent& e : script->events()) {
    if (e.frame < previous || e.frame >= run) fuzz::Fail("an event out of order or outside the run");
    previous = e.frame;
    if (e.kind == InputEvent::Kind::Resize) {
      if (e.width < CommandLine::kMinSide || e.width > CommandLine::kMaxSide || e.height < CommandLine::kMinSide ||
          e.height > CommandLine::kMaxSide)
        fuzz::Fail("a screen size out of range");
      width = e.width;
      height = e.height;
    }
    if (e.width != width || e.height != height) fuzz::Fail("an event that does not know the screen's size");
    if (e.hasPoint && !(e.point.x >= 0 && e.point.y >= 0 && e.point.x <= static_cast<float>(width) &&
                        e.point.y <= static_cast<float>(height)))
      fuzz::Fail("a point off the screen");
    if ((e.kind == InputEvent::Kind::Key) != (e.key != Key::None)) fuzz::Fail("a key on a pointer line or none on a key line");
    if ((e.kind == InputEvent::Kind::Press || e.kind == InputEvent::Kind::Move) && !e.hasPoint)
      fuzz::Fail("a press or move without a point");
    if (e.kind == InputEvent::Kind::Resize && e.hasPoint) fuzz::Fail("a resize with a point");
  }
  // The replay hands every event to the backend by the frame it names.
  HeadlessBackend backend(limits.width, limits.height, limits.frameSeconds);
  for (const InputEvent& e : script->events()) script->Deliver(e.frame, backend);
  return 0;
}
