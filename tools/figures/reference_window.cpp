// The reference the figures tool compares the game with: an SDL2 program that opens a window
// as the game does (same size, same renderer choice) and draws one full-screen texture a
// frame, sampled with linear filtering (the game's default) or nearest (what the game uses
// where texels map one to one). Its first frame, CPU per frame and peak memory are what any
// game pays before it draws anything of its own.
#include <SDL.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A field of /proc/self/status in KiB, or -1.
long StatusKib(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return -1;
}

// The resident size in KiB now, from /proc/self/statm (a cheap read once a frame), or -1.
long ResidentKib(int statm) {
  char buf[128];
  ssize_t n = statm < 0 ? -1 : pread(statm, buf, sizeof buf - 1, 0);
  if (n <= 0) return -1;
  buf[n] = 0;
  char* fields = buf;
  std::strtol(fields, &fields, 10);  // the whole size; the resident size follows
  return std::strtol(fields, nullptr, 10) * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const double start = Seconds(CLOCK_MONOTONIC);
  int width = 540, height = 960, frames = 300;
  const std::string filter = argc > 3 ? argv[3] : "linear";
  if ((argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) || (filter != "linear" && filter != "nearest")) {
    std::fprintf(stderr, "usage: figures_reference [WxH [FRAMES [linear|nearest]]]\n");
    return 2;
  }
  if (argc > 2) frames = std::max(1, std::atoi(argv[2]));
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "figures_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, filter == "nearest" ? "0" : "1");
  SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "figures_reference: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | (static_cast<Uint32>(x * 255 / width) << 16) |
                                                   (static_cast<Uint32>(y * 255 / height) << 8) | 0x80u;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

  auto frame = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  };
  // The peak as the game's "measure memory" takes it: the highest resident size at a frame's
  // end, or the kernel's own peak where that is higher.
  long peakKib = -1;
  const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  frame();
  peakKib = std::max(peakKib, ResidentKib(statm));
  std::printf("reference startup first_frame_ms=%.3f cpu_ms=%.3f\n", (Seconds(CLOCK_MONOTONIC) - start) * 1000.0,
              Seconds(CLOCK_PROCESS_CPUTIME_ID) * 1000.0);
  double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID), main = Seconds(CLOCK_THREAD_CPUTIME_ID);
  double wall = Seconds(CLOCK_MONOTONIC);
  for (int i = 0; i < frames; ++i) {
    frame();
    peakKib = std::max(peakKib, ResidentKib(statm));
  }
  std::printf("reference frame frames=%d cpu_ms_per_frame=%.3f main_ms_per_frame=%.3f wall_ms_per_frame=%.3f\n", frames,
              (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1000.0 / frames,
              (Seconds(CLOCK_THREAD_CPUTIME_ID) - main) * 1000.0 / frames,
              (Seconds(CLOCK_MONOTONIC) - wall) * 1000.0 / frames);
  std::printf("reference memory peak_kib=%ld\n", std::max(peakKib, StatusKib("VmHWM")));
  if (statm >= 0) close(statm);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
