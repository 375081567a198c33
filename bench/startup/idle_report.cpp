// What the game costs while it sits still, beside an empty SDL window presenting 60 times a second: the CPU
// time of all of each process's threads over the same stretch, read from /proc, medians of rounds taken in
// turn. Screens: the main menu, a play screen, a popup over each (opened with the back key), and a drag.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_run.h"

extern char** environ;

namespace fs = std::filesystem;
using pim::bench::Median;
using pim::bench::RunChild;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int rounds = 5;
  double seconds = 20;
  std::string size = "540x960";
  std::string game;  // another build's pimlaro to measure, for a before-and-after table
};

// A program running on its own, its output going to a file the report reads.
class Running {
 public:
  Running(const std::string& program, const std::vector<std::string>& args, const fs::path& log) : m_Log(log) {
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    // A sound device that takes samples in real time, as a player's would, without one on this machine.
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) m_Pid = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Running() { Stop(); }

  bool started() const { return m_Pid > 0; }
  std::string Output() const {
    std::ifstream in(m_Log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Until the line shows in the output, for at most this long.
  bool WaitFor(const std::string& line, double seconds) const {
    for (const auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end;) {
      if (Output().find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // User and system time of every thread, as the kernel counts it; negative once the process is gone.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(m_Pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    // After the name come the state (field 3) and so on: utime and stime are fields 14 and 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
      if (n == 14) user = std::atof(field.c_str());
      if (n == 15) system = std::atof(field.c_str());
    }
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // Asks it to end as closing its window would, then makes sure.
  int Stop() {
    if (m_Pid <= 0) return m_Status;
    kill(m_Pid, SIGTERM);
    for (int i = 0; i < 300 && waitpid(m_Pid, &m_Status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(m_Pid, &m_Status, WNOHANG) == 0) {
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, &m_Status, 0);
    }
    m_Pid = 0;
    return m_Status;
  }

 private:
  pid_t m_Pid = 0;
  int m_Status = 0;
  fs::path m_Log;
};

std::string InPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// The back key and a drag reach the window through the X server's test extension.
class Hands {
 public:
  Hands() : m_Tool(InPath("xdotool")) {}
  bool ok() const { return !m_Tool.empty(); }
  bool Do(std::vector<std::string> args) const {
    args.insert(args.begin(), {"search", "--sync", "--name", "^Pimlaro$", "windowfocus", "--sync"});
    return RunChild(m_Tool, args).ok;
  }
  // Window coordinates in points, from the top left: a finger that moves 60 times a second, there and back,
  // so the piece is in motion the whole time. One command line, so the moves keep their pace.
  void Drag(int fromX, int fromY, int toX, int toY, double seconds) const {
    std::vector<std::string> args{"mousemove", "--window", "%1", std::to_string(fromX), std::to_string(fromY), "mousedown", "1"};
    const int steps = static_cast<int>(seconds * 60);
    for (int i = 1; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps, swing = t < 0.5 ? 2 * t : 2 - 2 * t;
      const int x = fromX + static_cast<int>((toX - fromX) * swing), y = fromY + static_cast<int>((toY - fromY) * swing);
      args.insert(args.end(), {"sleep", "0.0166", "mousemove", "--window", "%1", std::to_string(x), std::to_string(y)});
    }
    args.insert(args.end(), {"mouseup", "1"});
    Do(args);
  }

 private:
  std::string m_Tool;
};

struct Scenario {
  const char* name;
  const char* goal;
  std::vector<std::string> args;  // beside the size and data folder
  int backPresses = 0;
  bool drag = false;
};

struct Figure {
  std::vector<double> cpu, presents;
};

// The game's own count at its exit ("Presented N of M frames"); a build that does not say gives -1.
double Presents(const std::string& output) {
  const std::size_t at = output.rfind("Presented ");
  return at == std::string::npos ? -1 : std::atof(output.c_str() + at + 10);
}

int Main(const Options& o) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path dir = ec ? fs::current_path() : self.parent_path();
  const std::string game = o.game.empty() ? (dir / "pimlaro").string() : o.game;
  const std::string empty = (dir / "ref_empty_window").string();
  const fs::path work = fs::temp_directory_path() / ("pimlaro-idle-" + std::to_string(getpid()));
  fs::create_directories(work);
  // A returning player's folder: the first launch's guided level is behind them.
  const fs::path player = work / "player";
  if (!RunChild(game, {"--headless", "--data", player.string(), "--frames", "2"}).ok) {
    std::fprintf(stderr, "idle_report: %s could not prepare a player's folder\n", game.c_str());
    return 1;
  }
  const Hands hands;
  if (!hands.ok()) std::fprintf(stderr, "idle_report: no xdotool, so no popups and no drag (scripts/bench installs it)\n");
  // Where the drag takes hold: a stored piece as the game itself lays the level out at this size, so a change of
  // layout never leaves the finger on an empty spot.
  int holdX = -1, holdY = -1;
  const fs::path state = work / "state.json";
  if (RunChild(game, {"--headless", "--size", o.size, "--level", "0-0-3", "--frames", "30", "--state", state.string()}).ok) {
    std::ifstream in(state);
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_object() && report["pieces"].is_array()) {
      for (const nlohmann::json& piece : report["pieces"]) {
        if (piece.value("placed", true) || !piece["centre"].is_object()) continue;
        holdX = piece["centre"].value("x", -1);
        holdY = piece["centre"].value("y", -1);
        break;
      }
    }
  }
  if (holdX < 0) std::fprintf(stderr, "idle_report: the game's state report named no stored piece, so no drag\n");

  const std::vector<Scenario> scenarios = {
      {"main menu, untouched", "<= 0.50", {}},
      {"play screen, untouched", "<= 0.50", {"--level", "0-0-3"}},
      {"popup over the main menu (exit)", "<= 0.30", {}, 1},
      {"popup over a play screen (pause)", "<= 0.30", {"--level", "0-0-3"}, 1},
      {"dragging a piece all along", "", {"--level", "0-0-3"}, 0, true},
  };
  const double settle = 2.0;  // after the first frame: the screen and any popup in place
  Figure reference;
  std::vector<Figure> figures(scenarios.size());
  for (int round = 0; round < o.rounds; ++round) {
    {
      Running ref(empty, {"--size", o.size, "--present-for", std::to_string(settle + o.seconds + 1)}, work / "ref.log");
      if (!ref.started() || !ref.WaitFor("First frame presented", 10)) {
        std::fprintf(stderr, "idle_report: the empty window did not start:\n%s\n", ref.Output().c_str());
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::duration<double>(settle));
      const double before = ref.CpuSeconds();
      std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
      reference.cpu.push_back(ref.CpuSeconds() - before);
    }
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
      const Scenario& s = scenarios[i];
      if ((s.backPresses > 0 || s.drag) && !hands.ok()) continue;
      if (s.drag && holdX < 0) continue;
      const fs::path data = work / "data";
      fs::remove_all(data, ec);
      fs::copy(player, data, fs::copy_options::recursive, ec);
      std::vector<std::string> args{"--size", o.size, "--data", data.string()};
      args.insert(args.end(), s.args.begin(), s.args.end());
      Running run(game, args, work / "game.log");
      if (!run.started() || !run.WaitFor("First frame presented", 10)) {
        std::fprintf(stderr, "idle_report: %s did not start:\n%s\n", game.c_str(), run.Output().c_str());
        return 1;
      }
      for (int k = 0; k < s.backPresses; ++k) hands.Do({"key", "Escape"});
      std::this_thread::sleep_for(std::chrono::duration<double>(settle));
      const double before = run.CpuSeconds();
      const auto start = Clock::now();
      // A stored piece carried up over the board and back.
      if (s.drag) hands.Drag(holdX, holdY, holdX + 200, holdY - 400, o.seconds);
      std::this_thread::sleep_until(start + std::chrono::duration<double>(o.seconds));
      figures[i].cpu.push_back(run.CpuSeconds() - before);
      run.Stop();
      figures[i].presents.push_back(Presents(run.Output()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  const double ref = Median(reference.cpu);
  std::printf("%-40s %-14s %-26s %-6s %s\n", "figure", "CPU", "reference", "ratio", "goal");
  std::printf("(window %s, %.0f s each, CPU of all threads from /proc, medians of %d rounds taken in turn%s%s)\n",
              o.size.c_str(), o.seconds, o.rounds, o.game.empty() ? "" : "; game: ", o.game.c_str());
  char refText[64];
  std::snprintf(refText, sizeof refText, "%.2f s empty window 60 Hz", ref);
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    if (figures[i].cpu.empty()) continue;
    const double cpu = Median(figures[i].cpu);
    char measured[32];
    std::snprintf(measured, sizeof measured, "%.2f s", cpu);
    std::printf("%-40s %-14s %-26s %-6.2f %s\n", scenarios[i].name, measured, refText, cpu / ref, scenarios[i].goal);
    if (const double presents = Median(figures[i].presents); presents >= 0) {
      std::printf("  %-38s %.0f, start to end (%.0f s measured + %.0f s before)\n", "frames presented", presents,
                  o.seconds, settle);
      // A drag presents a frame for each move of the piece; a handful means the finger held nothing.
      if (scenarios[i].drag && presents < o.seconds * 10) std::printf("  (the drag moved no piece: these figures are not a drag's)\n");
    }
  }
  fs::remove_all(work, ec);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--rounds") == 0) o.rounds = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--seconds") == 0) o.seconds = std::max(1.0, std::atof(argv[i + 1]));
    if (std::strcmp(argv[i], "--size") == 0) o.size = argv[i + 1];
    if (std::strcmp(argv[i], "--game") == 0) o.game = argv[i + 1];
  }
  if (const char* display = std::getenv("DISPLAY"); !display || !*display) {
    std::printf("(no DISPLAY: the idle figures need a window; scripts/bench runs them under Xvfb)\n");
    return 0;
  }
  return Main(o);
}
