// The engine log: info and error lines with the game's fixed texts, sent to the console and to pluggable
// sinks. A line met more than three times is counted rather than shown: its count appears at every power
// of ten and on Flush. A sink may ask for every line as it was written instead (tests do).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pim {

enum class LogLevel { Info, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
  // True: every line as written, repeats and all; false: what the console shows.
  virtual bool EveryLine() const { return false; }
};

class Log {
 public:
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);
  // Writes the final count of every line whose repeats were held back; the app calls it on the way out.
  static void Flush();

  // Sinks are not owned; remove a sink before it dies. The default stderr sink can be switched off.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  static void SetConsoleEnabled(bool enabled);
};

// Takes the lines this thread writes while it lives, instead of the console and the sinks: for a caller
// that reports a failure once in its own words, or a retry whose failure was said already. Holds nest; the
// innermost takes the lines.
class HeldLogLines {
 public:
  HeldLogLines();
  ~HeldLogLines();
  HeldLogLines(const HeldLogLines&) = delete;
  HeldLogLines& operator=(const HeldLogLines&) = delete;

  // The first error line held, or "" when none was.
  const std::string& firstError() const { return m_FirstError; }

 private:
  friend class Log;
  HeldLogLines* m_Outer;
  std::string m_FirstError;
};

// Keeps the lines written while alive; tests assert on them. By default every line as written; asked for
// the console's view, it sees repeats counted, counted afresh from its creation.
class CaptureLogSink : public LogSink {
 public:
  enum class View { EveryLine, AsShown };
  explicit CaptureLogSink(View view = View::EveryLine);
  ~CaptureLogSink() override;
  CaptureLogSink(const CaptureLogSink&) = delete;
  CaptureLogSink& operator=(const CaptureLogSink&) = delete;

  void Write(LogLevel level, std::string_view line) override;
  bool EveryLine() const override { return m_View == View::EveryLine; }
  bool Contains(std::string_view text) const;
  bool ContainsError(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { m_Lines.clear(); }

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return m_Lines; }

 private:
  View m_View;
  std::vector<Line> m_Lines;
};

}  // namespace pim
