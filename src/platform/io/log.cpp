// Log fan-out to the console and to attached sinks.
#include "platform/io/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace pim {
namespace {

// Start-up work and the services write from threads of their own, so lines and sinks take turns.
struct LogState {
  std::mutex mutex;
  // Not owned: a sink must be removed before it is destroyed, or the next line would be written
  // through a dangling pointer.
  std::vector<LogSink*> sinks;
  bool console = true;
};

LogState& State() {
  // Built on first use, so logging from another file's static initialiser finds it ready.
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  // Held while the sinks run, and std::mutex isn't recursive: a sink's Write must not log or add
  // or remove sinks.
  std::lock_guard lock(s.mutex);
  if (s.console) {
    // A string_view need not end in a null, so the length goes along as the precision.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]", static_cast<int>(line.size()),
                 line.data());
  }
  for (LogSink* sink : s.sinks) sink->Write(level, line);
}

void Log::AddSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(sink);
}

// Takes out every entry for this sink. Because it waits for the mutex, no line is still being
// written to the sink once it returns.
void Log::RemoveSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

CaptureLogSink::CaptureLogSink() { Log::AddSink(this); }
// The body runs before m_Lines is destroyed, so a line under way on another thread still has
// somewhere to go.
CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(LogLevel level, std::string_view line) { m_Lines.push_back({level, std::string(line)}); }

bool CaptureLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool CaptureLogSink::ContainsError(std::string_view text) const {
  return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const Line& l) {
    return l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
  });
}

// Counts lines, not occurrences: a line holding the text twice adds 1, and an empty text matches
// every line.
int CaptureLogSink::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(),
                                        [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace pim
