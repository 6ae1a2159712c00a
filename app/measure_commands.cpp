/*
 * Adds one script command, "measure", whose first argument picks the figure to print. Start-up
 * time counts from a zero stored at the start of main, and memory is read from /proc. Per-frame
 * costs need a pair of calls: begin stores the clocks and the frame number in a shared mark, and
 * end divides the differences by the frames run in between.
 */
#include "app/measure_commands.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/render/font_library.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_library.h"

namespace mg {
namespace {

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The static is filled on first use and then overwritten by MarkProcessStart. Without that early
// call, the first "measure startup" would set its own zero and report almost nothing.
double& ProcessStart() {
  static double start = Seconds(CLOCK_MONOTONIC);
  return start;
}

std::string Millis(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", seconds * 1000.0);
  return buf;
}

// A field of /proc/self/status in KiB ("VmHWM": the peak resident size), or -1.
long StatusKib(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  // The colon keeps a field from matching a longer name that begins the same way. strtol skips the
  // blanks before the number and stops at the unit after it.
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return -1;
}

// cpu covers all threads of the process, main only the thread that runs the command, and wall is
// elapsed time.
struct Mark {
  double cpu = 0, main = 0, wall = 0;
  uint64_t frame = 0;
  bool set = false;
};

}  // namespace

void MarkProcessStart() { ProcessStart() = Seconds(CLOCK_MONOTONIC); }

void InstallMeasureCommands(ScriptRunner& runner) {
  // Shared so that begin and end see the same mark after this function has returned.
  auto mark = std::make_shared<Mark>();
  runner.AddCommand("measure", [mark](ScriptRunner& r, const ScriptLine& l) {
    const std::string what = l.args.empty() ? "" : l.args[0];
    if (what == "startup" && l.args.size() == 1) {
      // The script starts before the first frame: that frame (drawn, and in a window
      // presented) ends the start-up.
      if (r.engine().time().frameCount == 0) r.AdvanceFrames(1);
      // The time is taken when the command runs, so frames the script ran earlier are counted in
      // it too.
      r.Print("measure startup first_frame_ms=" + Millis(Seconds(CLOCK_MONOTONIC) - ProcessStart()));
      return ScriptOutcome::Ok();
    }
    if (what == "memory" && l.args.size() == 1) {
      r.Print("measure memory peak_kib=" + std::to_string(StatusKib("VmHWM")) +
              " current_kib=" + std::to_string(StatusKib("VmRSS")) +
              " sprite_pages=" + std::to_string(SpriteLibrary::Instance().pages().count()) +
              " glyph_pages=" + std::to_string(FontLibrary::Instance().pages().count()));
      return ScriptOutcome::Ok();
    }
    if (what == "begin" && l.args.size() == 1) {
      *mark = {Seconds(CLOCK_PROCESS_CPUTIME_ID), Seconds(CLOCK_THREAD_CPUTIME_ID), Seconds(CLOCK_MONOTONIC),
               r.engine().time().frameCount, true};
      return ScriptOutcome::Ok();
    }
    if (what == "end" && l.args.size() == 2) {
      if (!mark->set) return ScriptOutcome::Error("measure end without measure begin");
      uint64_t frames = r.engine().time().frameCount - mark->frame;
      // Guards the divisions below. The mark stays set, so the script can run a frame and call end
      // again.
      if (frames == 0) return ScriptOutcome::Error("measure end: no frame ran since measure begin");
      double n = static_cast<double>(frames);
      // For example, 0.3 s of CPU time over 60 frames prints 5.000. The batch and quad counts come
      // from lastStats() as they stand and are not divided by the frames.
      r.Print("measure " + l.args[1] + " frames=" + std::to_string(frames) +
              " cpu_ms_per_frame=" + Millis((Seconds(CLOCK_PROCESS_CPUTIME_ID) - mark->cpu) / n) +
              " main_ms_per_frame=" + Millis((Seconds(CLOCK_THREAD_CPUTIME_ID) - mark->main) / n) +
              " wall_ms_per_frame=" + Millis((Seconds(CLOCK_MONOTONIC) - mark->wall) / n) +
              " batches=" + std::to_string(GetRenderSystem(r.engine()).lastStats().batches) +
              " quads=" + std::to_string(GetRenderSystem(r.engine()).lastStats().quads) +
              " flat_quads=" + std::to_string(GetRenderSystem(r.engine()).lastStats().flatQuads));
      // Each end uses up its begin; a second end without a new begin is an error.
      mark->set = false;
      return ScriptOutcome::Ok();
    }
    return ScriptOutcome::Error("measure needs startup, memory, begin, or end NAME");
  });
}

}  // namespace mg
