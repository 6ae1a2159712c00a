#pragma once
// The real program as a child process that a test talks to while it runs: its script comes
// line by line on standard input (`--script -`), its output is read back, and it can be
// killed at any moment.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace mg::test {

class ProgramSession {
 public:
  // args follow the program name; env entries ("NAME=value") are added to the child's.
  explicit ProgramSession(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::close(in[1]);
      ::close(out[0]);
      for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> argv{const_cast<char*>(MINIGAMES_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(MINIGAMES_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~ProgramSession() {
    if (pid_ > 0 && status_ == kRunning) {
      Kill();
    }
    CloseInput();
    if (fromChild_ >= 0) ::close(fromChild_);
  }
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  bool started() const { return pid_ > 0; }
  void Send(const std::string& lines) {
    for (size_t done = 0; toChild_ >= 0 && done < lines.size();) {
      ssize_t n = ::write(toChild_, lines.data() + done, lines.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // Reads the child's output until it holds text (true) or the child closed it (false).
  bool ReadUntil(const std::string& text) {
    while (output_.find(text) == std::string::npos) {
      char buf[4096];
      ssize_t n = ::read(fromChild_, buf, sizeof buf);
      if (n <= 0) return false;
      output_.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  void CloseInput() {
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
  }
  // Ends the script and waits; the exit status, or -SIGNAL when a signal ended the child.
  int Finish() {
    CloseInput();
    ReadUntil(std::string(1, '\0'));  // everything up to the end of the output
    return Wait();
  }
  void Kill() {
    if (pid_ > 0 && status_ == kRunning) ::kill(pid_, SIGKILL);
    Wait();
  }
  const std::string& output() const { return output_; }

 private:
  static constexpr int kRunning = -1000;
  int Wait() {
    if (pid_ <= 0) return -1;
    if (status_ != kRunning) return status_;
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? -WTERMSIG(raw) : -1;
    return status_;
  }

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  int status_ = kRunning;
  std::string output_;
};

}  // namespace mg::test
