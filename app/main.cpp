#include <iostream>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/measure_commands.h"

int main(int argc, char** argv) {
  mg::MarkProcessStart();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = mg::ParseAppOptions(args, error);
  if (!options) {
    std::cerr << "minigames: " << error << "\n" << mg::AppUsage();
    return 2;
  }
  if (options->help) {
    std::cout << mg::AppUsage();
    return 0;
  }
  if (int status = mg::CheckScriptFile(*options)) return status;
  return options->headless ? mg::RunHeadless(*options) : mg::RunWindowed(*options);
}
