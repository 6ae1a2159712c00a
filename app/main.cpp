#include <algorithm>
#include <iostream>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/frontend.h"
#include "app/measure_commands.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Large blocks (textures of the software renderer, sound buffers, pages) come from and go
  // back to the system: glibc's sliding threshold would otherwise keep each freed block's size
  // in the heap, where a scene's next one does not fit, so every scene change raised the peak.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  mg::MarkProcessStart();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = mg::ParseAppOptions(args, error);
  if (!options) {
    std::cerr << "minigames: " << error << "\n" << mg::AppUsage();
#ifdef __EMSCRIPTEN__
    // The page's options come from its address; a script run still ends with its status line.
    if (std::find(args.begin(), args.end(), "--script") != args.end()) std::cout << "[script] exit 2" << std::endl;
#endif
    return 2;
  }
  if (options->help) {
    std::cout << mg::AppUsage();
    return 0;
  }
  if (int status = mg::CheckScriptFile(*options)) {
#ifdef __EMSCRIPTEN__
    std::cout << "[script] exit " << status << std::endl;
#endif
    return status;
  }
#ifdef __EMSCRIPTEN__
  return mg::RunInBrowser(*options);
#else
  return options->headless ? mg::RunHeadless(*options) : mg::RunWindowed(*options);
#endif
}
