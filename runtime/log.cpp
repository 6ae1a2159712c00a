/*
 * Turns each message into one line on standard output and one LogEntry passed to the registered
 * listeners. The echo switch, the id counter and the listener list live in a single shared state,
 * so a listener added anywhere hears messages from everywhere. LogCapture is a listener tied to an
 * object's lifetime: the constructor registers it, the destructor removes it, and its queries
 * search what it has stored.
 */
#include "runtime/log.h"

#include <cstdio>
#include <utility>

namespace mg {
namespace {

struct LogState {
  bool toStdout = true;
  int nextId = 1;
  std::vector<std::pair<int, LogListener>> listeners;
};

LogState& State() {
  // Built on first use, so code that logs while other globals are still being constructed finds it
  // ready.
  static LogState state;
  return state;
}

void Emit(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.toStdout) {
    const char* prefix = level == LogLevel::Error ? "[error] " : "[log] ";
    std::fputs(prefix, stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Script results are printed through other streams; flushing per line keeps them in order.
    std::fflush(stdout);
  }
  if (state.listeners.empty()) return;
  LogEntry entry{level, std::string(text)};
  // A listener may add or remove listeners (a LogCapture ending inside a callback): walk a copy.
  auto listeners = state.listeners;
  // A listener added during this walk is not in the copy and first hears the next message.
  for (auto& [id, listener] : listeners) {
    if (listener) listener(entry);
  }
}

}  // namespace

void Log(std::string_view text) { Emit(LogLevel::Info, text); }
void LogError(std::string_view text) { Emit(LogLevel::Error, text); }

void SetLogToStdout(bool on) { State().toStdout = on; }

int AddLogListener(LogListener listener) {
  LogState& state = State();
  int id = state.nextId++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveLogListener(int id) {
  auto& listeners = State().listeners;
  // An id that is not in the list removes nothing.
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
  id_ = AddLogListener([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { RemoveLogListener(id_); }

bool LogCapture::Contains(std::string_view text) const {
  for (const LogEntry& entry : entries_) {
    if (entry.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::ContainsError(std::string_view text) const {
  for (const LogEntry& entry : entries_) {
    if (entry.level == LogLevel::Error && entry.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace mg
