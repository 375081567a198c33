// Log fan-out to the console and to attached sinks, with repeated lines counted instead of shown.
#include "platform/base/log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace pim {
namespace {

// A line met more often than this is counted, and the count is shown at every power of ten.
constexpr long long kShownRepeats = 3;
// Distinct lines remembered at once; past this the counts so far are reported and forgotten.
constexpr std::size_t kRememberedLines = 512;

struct Repeat {
  long long seen = 0;
  long long reported = 0;  // seen at the last line written for it
};

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  bool console = true;
  std::map<std::string, Repeat, std::less<>> repeats[2];  // by level
  std::size_t remembered = 0;
};

std::size_t Slot(LogLevel level) { return level == LogLevel::Error ? 1 : 0; }

LogState& State() {
  static LogState state;
  return state;
}

thread_local HeldLogLines* t_Held = nullptr;

bool IsPowerOfTen(long long n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}

// What the console shows: the line itself, or its count.
void Emit(LogState& s, LogLevel level, std::string_view line) {
  if (s.console) {
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]", static_cast<int>(line.size()),
                 line.data());
  }
  for (LogSink* sink : s.sinks) {
    if (!sink->EveryLine()) sink->Write(level, line);
  }
}

std::string Counted(std::string_view line, long long seen, const char* how) {
  std::string text(line);
  text.append(" (").append(std::to_string(seen)).append(how);
  return text;
}

// Reports every line whose count moved since it was last written, then forgets them all.
void ReportAndForget(LogState& s) {
  for (LogLevel level : {LogLevel::Info, LogLevel::Error}) {
    for (const auto& [line, r] : s.repeats[Slot(level)]) {
      if (r.seen > kShownRepeats && r.seen != r.reported) Emit(s, level, Counted(line, r.seen, " times in all)"));
    }
    s.repeats[Slot(level)].clear();
  }
  s.remembered = 0;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  if (t_Held) {
    if (level == LogLevel::Error && t_Held->m_FirstError.empty()) t_Held->m_FirstError = line;
    return;
  }
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (LogSink* sink : s.sinks) {
    if (sink->EveryLine()) sink->Write(level, line);
  }
  auto& lines = s.repeats[Slot(level)];
  auto it = lines.find(line);
  if (it == lines.end()) {
    if (s.remembered >= kRememberedLines) ReportAndForget(s);
    it = lines.emplace(std::string(line), Repeat{}).first;
    ++s.remembered;
  }
  Repeat& r = it->second;
  ++r.seen;
  if (r.seen <= kShownRepeats) {
    r.reported = r.seen;
    Emit(s, level, line);
  } else if (r.seen == kShownRepeats + 1) {
    r.reported = r.seen;
    Emit(s, level, Counted(line, r.seen, " times; further repeats are counted, not shown)"));
  } else if (IsPowerOfTen(r.seen)) {
    r.reported = r.seen;
    Emit(s, level, Counted(line, r.seen, " times so far)"));
  }
}

void Log::Flush() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  ReportAndForget(s);
}

void Log::AddSink(LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.console = enabled;
}

HeldLogLines::HeldLogLines() : m_Outer(t_Held) { t_Held = this; }
HeldLogLines::~HeldLogLines() { t_Held = m_Outer; }

// A capture of the console's view starts counting afresh, so a test sees its own lines whatever ran before.
CaptureLogSink::CaptureLogSink(View view) : m_View(view) {
  if (view == View::AsShown) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& lines : s.repeats) lines.clear();
    s.remembered = 0;
  }
  Log::AddSink(this);
}
CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(LogLevel level, std::string_view line) { m_Lines.push_back({level, std::string(line)}); }

bool CaptureLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool CaptureLogSink::ContainsError(std::string_view text) const {
  return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const Line& l) {
    return l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
  });
}

int CaptureLogSink::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(),
                                        [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace pim
