// Runs part of a test in a forked child: for conditions that bind a whole process (resource limits, a
// player's file permissions, a kill), with the child's log lines carried back to the test.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/log.h"

namespace pim::test {

struct ChildRun {
  int status = -1;  // the body's result, or 128 + signal when it was killed
  std::vector<std::string> lines;  // every log line, "[error] " or "[info] " first

  bool HasLine(const std::string& text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  int CountLines(const std::string& text) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
};

struct ChildLimits {
  bool asPlayer = false;    // as root, give up root first, so file permissions bind as they do for a player
  long maxFileBytes = -1;   // a file may not grow past this: the disk is full
};

// The user id a child drops to; the test hands it the folders it works in.
constexpr uid_t kPlayerUid = 65534;

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// Gives a folder tree to the player, so a child without root's powers can work in it.
inline void HandToPlayer(const std::string& dir) {
  if (!RunningAsRoot()) return;
  namespace fs = std::filesystem;
  if (::chown(dir.c_str(), kPlayerUid, kPlayerUid) != 0) return;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (::lchown(e.path().c_str(), kPlayerUid, kPlayerUid) != 0) return;
  }
}

inline ChildRun RunInChild(const std::function<int()>& body, ChildLimits limits = {}) {
  int fds[2];
  ChildRun run;
  if (::pipe(fds) != 0) return run;
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    struct PipeSink : LogSink {
      int fd;
      void Write(LogLevel level, std::string_view line) override {
        std::string text = (level == LogLevel::Error ? "[error] " : "[info] ") + std::string(line) + "\n";
        [[maybe_unused]] ssize_t n = ::write(fd, text.data(), text.size());
      }
      bool EveryLine() const override { return true; }
    } sink;
    sink.fd = fds[1];
    Log::AddSink(&sink);
    if (limits.maxFileBytes >= 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
      rlimit lim{static_cast<rlim_t>(limits.maxFileBytes), static_cast<rlim_t>(limits.maxFileBytes)};
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    if (limits.asPlayer && RunningAsRoot()) {
      if (::setgid(kPlayerUid) != 0 || ::setuid(kPlayerUid) != 0) ::_exit(120);
    }
    const int status = body();
    Log::RemoveSink(&sink);
    ::_exit(status);
  }
  ::close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    run.lines.push_back(text.substr(at, nl - at));
  return run;
}

// A write of path through Files::WriteAtomically in a child that is killed inside it, at the same point
// every time: the signal of the file size limit stops it 4 KB into its temporary file (status 128 + SIGXFSZ).
inline ChildRun KillInsideAWrite(const std::string& path) {
  return RunInChild([&] {
    const rlimit noCore{0, 0}, small{4096, 4096};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string why;
    Files::WriteAtomically(path, std::string(64 * 1024, ' '), why);
    return 0;
  });
}

}  // namespace pim::test
