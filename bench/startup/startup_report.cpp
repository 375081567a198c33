// Start-up figures beside their yardsticks: the game's first frame and peak memory against an empty SDL
// window's (fresh processes, taken in turn), and the font, artwork and screenshot costs against their goals.
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "art/artwork.h"
#include "art/game_font.h"
#include "child_run.h"
#include "platform/base/log.h"
#include "platform/render/font_atlas.h"
#include "platform/render/png_writer.h"

namespace fs = std::filesystem;
using pim::bench::ChildRun;
using pim::bench::Median;
using pim::bench::RunChild;

namespace {

struct Options {
  int rounds = 10;
  std::string size = "540x960";
  std::string game;  // another build's pimlaro to measure, for a before-and-after table
};

fs::path ProgramDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

void Row(const char* figure, const std::string& measured, const std::string& reference, double ratio, const char* goal) {
  char r[16] = "";
  if (ratio > 0) std::snprintf(r, sizeof r, "%.2f", ratio);
  std::printf("%-44s %-16s %-30s %-6s %s\n", figure, measured.c_str(), reference.c_str(), r, goal);
}

std::string Fixed(double v, const char* unit, int decimals = 1) {
  char s[48];
  std::snprintf(s, sizeof s, "%.*f %s", decimals, v, unit);
  return s;
}

double TimeMs(const std::function<void()>& work, int repeats) {
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const auto t = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  }
  return Median(ms);
}

// The game's pixels back from its own screenshot, as the renderer held them (opaque RGBA).
std::vector<std::uint8_t> ReadRgba(const fs::path& file, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgba;
}

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// libpng with every setting left as it comes: the reference for time and size.
std::size_t LibpngDefaultSize(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 0;
  }
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out.size();
}

// The X server spends some 10 to 20 ms tidying away a GL client that has just gone: a run started at once
// would share the CPU with that and seem up to 10 ms slower, depending on what ran before it. So each
// window run starts once the one before has been gone for a moment.
ChildRun RunSettled(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env = {}) {
  ChildRun run = RunChild(program, args, env);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return run;
}

bool Failed(const ChildRun& run, const char* what, bool needsFirstFrame = true) {
  if (run.ok && (!needsFirstFrame || run.firstFrameMs >= 0)) return false;
  std::fprintf(stderr, "startup_report: %s %s:\n%s\n", what, run.ok ? "logged no first frame" : "failed",
               run.output.c_str());
  return true;
}

// A game that misses its resources (a program copied away from its build folder) still starts, without its
// font: its figures would not be the game's. The run without a device is meant to fail to open one.
void WarnOfErrors(const ChildRun& run, const std::string& game) {
  for (std::size_t at = run.output.find("[error]"); at != std::string::npos; at = run.output.find("[error]", at + 1)) {
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    if (line.rfind("[error] Audio device", 0) != 0)
      std::fprintf(stderr, "startup_report: %s logged: %s\n", game.c_str(), line.c_str());
  }
}

std::string Game(const Options& o, const fs::path& dir) { return o.game.empty() ? (dir / "pimlaro").string() : o.game; }

int WindowFigures(const Options& o, const fs::path& dir, const fs::path& work) {
  const std::string game = Game(o, dir), empty = (dir / "ref_empty_window").string();
  const fs::path noAlsa = work / "no-card.conf";
  std::ofstream(noAlsa).put('\n');
  // No device: SDL tries its drivers in its own order, as on a player's machine, and each fails: no sound
  // server answers and ALSA finds no card. A device: SDL's dummy output, which takes samples in real time.
  const std::vector<std::pair<std::string, std::string>> mute{
      {"SDL_AUDIODRIVER", ""}, {"ALSA_CONFIG_PATH", noAlsa.string()}, {"PULSE_SERVER", (work / "no-server").string()}};
  const std::vector<std::pair<std::string, std::string>> sound{{"SDL_AUDIODRIVER", "dummy"}};
  const std::vector<std::string> once{"--frames", "1", "--size", o.size, "--data", (work / "data").string()};
  const std::vector<std::string> longer{"--frames", "120", "--size", o.size, "--data", (work / "data").string()};

  struct Series {
    std::vector<double> first, reported, exit, peak;
    void Add(const ChildRun& r) {
      first.push_back(r.firstFrameMs);
      reported.push_back(r.reportedMs);
      exit.push_back(r.exitMs);
      peak.push_back(r.peakMb);
    }
  } ref, refTextured, gameMute, gameSound, memMute, memSound;
  // One warm-up of each, so the first measured run finds the files cached as every later one does.
  if (Failed(RunSettled(empty, {"--size", o.size}), "empty window")) return 1;
  const ChildRun warm = RunSettled(game, once, mute);
  if (Failed(warm, "game")) return 1;
  WarnOfErrors(warm, game);
  for (int i = 0; i < o.rounds; ++i) {
    ChildRun a = RunSettled(empty, {"--size", o.size});
    ChildRun t = RunSettled(empty, {"--size", o.size, "--textured"});
    ChildRun b = RunSettled(game, once, mute);
    ChildRun c = RunSettled(game, once, sound);
    if (Failed(a, "empty window") || Failed(t, "empty window with a triangle") || Failed(b, "game without audio") ||
        Failed(c, "game with audio"))
      return 1;
    ref.Add(a);
    refTextured.Add(t);
    gameMute.Add(b);
    gameSound.Add(c);
  }
  for (int i = 0; i < 3; ++i) {
    ChildRun b = RunSettled(game, longer, mute);
    ChildRun c = RunSettled(game, longer, sound);
    if (Failed(b, "game without audio") || Failed(c, "game with audio")) return 1;
    memMute.Add(b);
    memSound.Add(c);
  }
  const double refFirst = Median(ref.first), refPeak = Median(ref.peak), refExit = Median(ref.exit);
  const double texturedFirst = Median(refTextured.first), texturedPeak = Median(refTextured.peak);
  const std::string refWindow = " empty window", refTriangle = " + 1 textured triangle";
  // One figure beside one reference, with their ratio.
  auto versus = [](const char* figure, double measured, double reference, const char* unit, const std::string& what,
                   const char* goal) {
    Row(figure, Fixed(measured, unit), Fixed(reference, unit) + what, measured / reference, goal);
  };
  const double muteMs = Median(gameMute.first), soundMs = Median(gameSound.first);
  versus("first frame in a window, no audio device", muteMs, refFirst, "ms", refWindow, "<= 1.15");
  versus("first frame in a window, audio device", soundMs, refFirst, "ms", refWindow, "<= 1.15");
  versus("  no audio device, beside one triangle", muteMs, texturedFirst, "ms", refTriangle, "");
  versus("  audio device, beside one triangle", soundMs, texturedFirst, "ms", refTriangle, "");
  versus("  the triangle's window beside the empty one", texturedFirst, refFirst, "ms", refWindow, "");
  Row("  as logged, no audio device / device", Fixed(Median(gameMute.reported), "ms", 0) + " / " +
      Fixed(Median(gameSound.reported), "ms", 0), Fixed(Median(ref.reported), "ms", 0) + refWindow, -1, "");
  Row("exit after a 1-frame run, no audio device", Fixed(Median(gameMute.exit), "ms"), Fixed(refExit, "ms") + refWindow,
      -1, "no wait on audio");
  Row("exit after a 1-frame run, audio device", Fixed(Median(gameSound.exit), "ms"), Fixed(refExit, "ms") + refWindow,
      -1, "");
  const double muteMb = Median(memMute.peak), soundMb = Median(memSound.peak);
  versus("peak memory in a window (2 s), no audio", muteMb, refPeak, "MB", refWindow, "<= 1.20");
  versus("peak memory in a window (2 s), audio", soundMb, refPeak, "MB", refWindow, "<= 1.20");
  versus("  no audio, beside one triangle", muteMb, texturedPeak, "MB", refTriangle, "");
  versus("  audio, beside one triangle", soundMb, texturedPeak, "MB", refTriangle, "");
  versus("  the triangle's window beside the empty one", texturedPeak, refPeak, "MB", refWindow, "");
  return 0;
}

int HeadlessFigures(const Options& o, const fs::path& dir, const fs::path& work, fs::path& shot) {
  const std::string game = Game(o, dir);
  shot = work / "shot.png";
  std::vector<double> headless, shotPeak, shotWall;
  for (int i = 0; i < 3; ++i) {
    ChildRun h = RunChild(game, {"--headless", "--frames", "30"});
    ChildRun s = RunChild(game, {"--screenshot", shot.string(), "--frames", "30"});
    if (Failed(h, "headless run", false) || Failed(s, "screenshot run", false)) return 1;
    headless.push_back(h.peakMb);
    shotPeak.push_back(s.peakMb);
    shotWall.push_back(s.wallMs);
  }
  Row("peak memory headless (30 frames)", Fixed(Median(headless), "MB"), "40 MB goal", Median(headless) / 40, "<= 1.00");
  Row("peak memory, 1080x1920 screenshot run", Fixed(Median(shotPeak), "MB"), "", -1, "");
  Row("whole 1080x1920 screenshot run", Fixed(Median(shotWall), "ms"), "", -1, "");
  return 0;
}

int InProcessFigures(const fs::path& shot) {
  pim::Log::SetConsoleEnabled(false);
  auto font = pim::FontAtlas::LoadFontFile(pim::kGameFontFile);
  if (!font) {
    std::fprintf(stderr, "startup_report: no game font\n");
    return 1;
  }
  // What the game does for a phone's screen: bake the sizes in reach and hand both coverages to the store.
  const std::vector<int> sizes = pim::GameFontSizes(1080, 1920);
  const double fontMs = TimeMs(
      [&] {
        pim::FontAtlas atlas;
        atlas.Build(*font, sizes, 3);
        std::vector<std::uint8_t> face = atlas.FaceCoverage(), outline = atlas.OutlineCoverage();
      },
      15);
  Row("font atlases at the phone's scale", Fixed(fontMs, "ms", 2), "10 ms goal", fontMs / 10, "<= 1.00");
  const double artMs = TimeMs([] { pim::BuildArtwork(100); }, 15);
  Row("artwork at the phone's scale (100 px/unit)", Fixed(artMs, "ms", 2), "10 ms goal", artMs / 10, "<= 1.00");

  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgba = ReadRgba(shot, w, h);
  if (rgba.empty()) {
    std::fprintf(stderr, "startup_report: cannot read back %s\n", shot.c_str());
    return 1;
  }
  const pim::PngPixels pixels{rgba.data(), w, h, static_cast<std::size_t>(w) * 4, true};
  std::size_t ours = 0, theirs = 0;
  const double oursMs = TimeMs([&] { ours = pim::EncodePng(pixels).value_or(std::vector<std::uint8_t>{}).size(); }, 10);
  const double theirsMs = TimeMs([&] { theirs = LibpngDefaultSize(rgba, w, h); }, 10);
  const std::string label = std::to_string(w) + "x" + std::to_string(h);
  Row(("screenshot encoding, " + label).c_str(), Fixed(oursMs, "ms"), Fixed(theirsMs, "ms") + " libpng defaults",
      oursMs / theirsMs, "<= 60 ms");
  Row(("screenshot file, " + label).c_str(), Fixed(ours / 1024.0, "KB"), Fixed(theirs / 1024.0, "KB") + " libpng defaults",
      static_cast<double>(ours) / static_cast<double>(theirs), "<= 1.00");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--rounds") == 0) o.rounds = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--size") == 0) o.size = argv[i + 1];
    if (std::strcmp(argv[i], "--game") == 0) o.game = argv[i + 1];
  }
  const fs::path dir = ProgramDir();
  const fs::path work = fs::temp_directory_path() / ("pimlaro-startup-" + std::to_string(getpid()));
  fs::create_directories(work);
  std::printf("%-44s %-16s %-30s %-6s %s\n", "figure", "measured", "reference", "ratio", "goal");
  int status = 0;
  if (const char* display = std::getenv("DISPLAY"); display && *display) {
    std::printf("(window %s on display %s, medians of %d runs of each, taken in turn%s%s)\n", o.size.c_str(), display,
                o.rounds, o.game.empty() ? "" : "; game: ", o.game.c_str());
    status |= WindowFigures(o, dir, work);
  } else {
    std::printf("(no DISPLAY: window figures skipped; scripts/bench runs them under Xvfb)\n");
  }
  fs::path shot;
  status |= HeadlessFigures(o, dir, work, shot);
  // These rows time this program's own copy of the code, whichever game the rows above ran.
  if (status == 0 && !o.game.empty()) std::printf("(below: this build's code, not the game's)\n");
  if (status == 0) status |= InProcessFigures(shot);
  std::error_code ec;
  fs::remove_all(work, ec);
  return status;
}
