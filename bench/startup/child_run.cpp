// posix_spawn with one pipe for both output streams, read as it comes, and wait4 for the peak memory.
#include "child_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

// RunChild builds the argument and environment arrays, starts the program, drains the pipe to its
// end and only then reaps the child. That order matters: a child that filled an unread pipe would
// block and never exit. The wall and first-frame times count from one clock reading taken just
// before the spawn. If the pipe or the spawn fails, the run comes back early with ok still false.
// Median condenses the figures of repeated runs into one.
extern char** environ;

namespace pim::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kFirstFrame = "First frame presented after ";

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Inherited entries named in extra are dropped first, so an override never sits beside the old
// value. An empty value is then not added back: {"SDL_AUDIODRIVER", ""} unsets that variable.
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& extra) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    const std::string key = entry.substr(0, entry.find('='));
    if (std::none_of(extra.begin(), extra.end(), [&](const auto& kv) { return kv.first == key; })) out.push_back(entry);
  }
  for (const auto& [key, value] : extra) {
    if (!value.empty()) out.push_back(key + "=" + value);
  }
  return out;
}

// The pointers reach into strings, which must stay alive and unchanged until the spawn; the
// closing null marks the array's end for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildRun RunChild(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& env) {
  ChildRun run;
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<std::string> envStrings = Environment(env);
  std::vector<char*> argv = Pointers(argStrings), envp = Pointers(envStrings);

  int fds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program, while the dup2 copies on
  // stdout and stderr stay open.
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, read would never return 0 and the loop below would hang.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    run.output = program + ": " + std::strerror(spawned);
    return run;
  }
  Clock::time_point line = start;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const Clock::time_point now = Clock::now();
    run.output.append(buffer, static_cast<std::size_t>(n));
    if (run.firstFrameMs < 0) {
      const std::size_t at = run.output.find(kFirstFrame);
      // A read can end mid-line, so the number is parsed only once its newline has arrived.
      if (at != std::string::npos && run.output.find('\n', at) != std::string::npos) {
        run.firstFrameMs = Ms(start, now);
        run.reportedMs = std::atof(run.output.c_str() + at + std::strlen(kFirstFrame));
        line = now;
      }
    }
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const Clock::time_point end = Clock::now();
  run.wallMs = Ms(start, end);
  run.exitMs = run.firstFrameMs >= 0 ? Ms(line, end) : -1;
  // Linux counts ru_maxrss in kilobytes: 204800 becomes 200 MB.
  run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // 4, 1, 10, 2 sorts to 1, 2, 4, 10 and gives (2 + 4) / 2 = 3.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace pim::bench
