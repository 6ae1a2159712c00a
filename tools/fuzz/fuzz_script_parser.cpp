// The automation script parser on any bytes: every line splits into a command and words, the
// verbatim rest of a line is found again, and numbers parse or are refused without a frame
// count that overflows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mg::SetLogToStdout(false);
  static mg::Engine engine(mg::EngineConfig{});
  static std::ostringstream sink;
  static mg::ScriptRunner runner(engine, sink, 60);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    mg::ScriptLine line = mg::ScriptRunner::Parse(text, ++number);
    for (int words = 0; words <= static_cast<int>(line.args.size()) + 1; ++words) (void)line.RestAfter(words);
    for (const std::string& word : line.args) {
      if (std::optional<double> v = mg::ParseScriptNumber(word)) {
        std::optional<int> frames = runner.FramesFor(*v);
        if (frames && *frames < 0) std::abort();
      }
    }
  }
  sink.str("");
  return 0;
}
