#pragma once
// The runtime's one logging entry. Lines go to standard output as "[log] TEXT" and
// "[error] TEXT" (the automation contract reads them there) and to any listeners, which is how
// tests and the script runner see what was logged. Runtime modules prefix their text with a
// tag ("prefs: ..."); the games log their own fixed texts unchanged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

enum class LogLevel { Info, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
};

void Log(std::string_view text);
void LogError(std::string_view text);

// Standard output echo is on by default; the test suite may turn it off.
void SetLogToStdout(bool on);

using LogListener = std::function<void(const LogEntry&)>;
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);

// Records every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  // True when some line (of any level) contains text.
  bool Contains(std::string_view text) const;
  bool ContainsError(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  int id_ = 0;
  std::vector<LogEntry> entries_;
};

}  // namespace mg
