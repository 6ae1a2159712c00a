#include "app/measure_commands.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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

// The resident size in KiB now, from /proc/self/statm (kept open: read once a frame), or -1.
class ResidentSize {
 public:
  ResidentSize() : fd_(open("/proc/self/statm", O_RDONLY | O_CLOEXEC)) {}
  ~ResidentSize() {
    if (fd_ >= 0) close(fd_);
  }
  ResidentSize(const ResidentSize&) = delete;
  ResidentSize& operator=(const ResidentSize&) = delete;
  long Kib() const {
    char buf[128];
    ssize_t n = fd_ < 0 ? -1 : pread(fd_, buf, sizeof buf - 1, 0);
    if (n <= 0) return -1;
    buf[n] = 0;
    char* fields = buf;
    std::strtol(fields, &fields, 10);  // the whole size; the resident size follows
    return std::strtol(fields, nullptr, 10) * (sysconf(_SC_PAGESIZE) / 1024);
  }

 private:
  int fd_;
};

// The highest resident size seen at the end of a frame. The kernel's own peak (VmHWM) is
// raised only when memory is unmapped, not when an allocator hands pages back with
// madvise, so a peak whose memory was given back that way would be missed without this.
class ResidentPeak final : public EngineSystem {
 public:
  void EndFrame() override { peakKib_ = std::max(peakKib_, size_.Kib()); }
  long PeakKib() const { return std::max({peakKib_, size_.Kib(), StatusKib("VmHWM")}); }

 private:
  ResidentSize size_;
  long peakKib_ = -1;
};

// Atlas pages that hold pixels: a page released with the scene that filled it keeps its index
// but holds nothing.
int ResidentPages(const AtlasPages& pages) {
  int resident = 0;
  for (int page = 0; page < pages.count(); ++page) resident += pages.IsReleased(page) ? 0 : 1;
  return resident;
}

// Rows of the resident pages: "USED/HELD", what their pictures reach and what their textures hold.
std::string PageRows(const AtlasPages& pages) {
  int used = 0, held = 0;
  for (int page = 0; page < pages.count(); ++page) {
    if (pages.IsReleased(page)) continue;
    used += pages.usedRows(page);
    held += pages.height(page);
  }
  return std::to_string(used) + "/" + std::to_string(held);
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
  auto mark = std::make_shared<Mark>();
  ResidentPeak* peak = runner.engine().AddSystem(std::make_unique<ResidentPeak>());
  runner.AddCommand("measure", [mark, peak](ScriptRunner& r, const ScriptLine& l) {
    const std::string what = l.args.empty() ? "" : l.args[0];
    if (what == "startup" && l.args.size() == 1) {
      // The script starts before the first frame: that frame (drawn, and in a window
      // presented) ends the start-up.
      if (r.engine().time().frameCount == 0) r.AdvanceFrames(1);
      // Beside the wall clock, the CPU time the process (all its threads) had spent by then.
      r.Print("measure startup first_frame_ms=" + Millis(Seconds(CLOCK_MONOTONIC) - ProcessStart()) +
              " cpu_ms=" + Millis(Seconds(CLOCK_PROCESS_CPUTIME_ID)));
      return ScriptOutcome::Ok();
    }
    if (what == "memory" && l.args.size() == 1) {
      r.Print("measure memory peak_kib=" + std::to_string(peak->PeakKib()) +
              " current_kib=" + std::to_string(StatusKib("VmRSS")) +
              " sprite_pages=" + std::to_string(ResidentPages(SpriteLibrary::Instance().pages())) +
              " glyph_pages=" + std::to_string(ResidentPages(FontLibrary::Instance().pages())) +
              " sprite_rows=" + PageRows(SpriteLibrary::Instance().pages()) +
              " glyph_rows=" + PageRows(FontLibrary::Instance().pages()));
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
      if (frames == 0) return ScriptOutcome::Error("measure end: no frame ran since measure begin");
      double n = static_cast<double>(frames);
      r.Print("measure " + l.args[1] + " frames=" + std::to_string(frames) +
              " cpu_ms_per_frame=" + Millis((Seconds(CLOCK_PROCESS_CPUTIME_ID) - mark->cpu) / n) +
              " main_ms_per_frame=" + Millis((Seconds(CLOCK_THREAD_CPUTIME_ID) - mark->main) / n) +
              " wall_ms_per_frame=" + Millis((Seconds(CLOCK_MONOTONIC) - mark->wall) / n) +
              " batches=" + std::to_string(GetRenderSystem(r.engine()).lastStats().batches) +
              " quads=" + std::to_string(GetRenderSystem(r.engine()).lastStats().quads) +
              " flat_quads=" + std::to_string(GetRenderSystem(r.engine()).lastStats().flatQuads));
      mark->set = false;
      return ScriptOutcome::Ok();
    }
    return ScriptOutcome::Error("measure needs startup, memory, begin, or end NAME");
  });
}

}  // namespace mg
