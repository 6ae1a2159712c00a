/*
 * Turns the argument list into one AppOptions in a single left-to-right pass, stopping at the
 * first bad option with a message in error and an empty result. An option that takes a value pulls
 * in the next argument and moves the loop index past it, so that value is not read again as an
 * option. Numbers go through a strict parser that accepts a string only when all of it is used up.
 * Rules that tie two options together wait until the pass is over, so the order on the command
 * line does not matter to them.
 */
#include "app/app_options.h"

#include <charconv>

namespace mg {
namespace {

// from_chars skips no spaces, takes no plus sign and reports overflow through ec. The end check
// rejects trailing text: "12x" stops at the x and gives false, though out already holds 12, so
// callers must not use out after a failure. An empty string fails too.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and fails. out is written only once both numbers are in range.
bool ParseSize(const std::string& s, Vec2i& out) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseWhole(s.substr(0, x), w) || !ParseWhole(s.substr(x + 1), h)) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  out = {w, h};
  return true;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Captures i by reference, so taking a value also skips it in the loop. The value may itself
    // look like an option: "--script --dev" names a script "--dev".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--help" || a == "-h") {
      // Only sets the flag; parsing goes on, so a bad option after it still ends in an error
      // instead of the help text.
      o.help = true;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.scriptFile = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        // An empty name would silently mean "keep nothing": the player's saves must not vanish.
        error = "--data-dir needs a folder, not an empty name (--no-save plays without saving)";
        return std::nullopt;
      }
      o.dataDir = v;
    } else if (a == "--no-save") {
      o.noSave = true;
    } else if (a == "--monkey") {
      if (!value(v)) return std::nullopt;
      const size_t comma = v.find(',');
      uint64_t seed = 0;
      int events = 0;
      // The comma test must come first, because npos + 1 wraps to 0. "7,500" gives seed 7 and 500
      // events; "7,5,0" fails on "5,0", and a negative seed fails because the type is unsigned.
      if (comma == std::string::npos || !ParseWhole(v.substr(0, comma), seed) || !ParseWhole(v.substr(comma + 1), events) ||
          events < 1) {
        error = "--monkey needs SEED,EVENTS (whole numbers, EVENTS at least 1), not \"" + v + "\"";
        return std::nullopt;
      }
      o.monkeySeed = seed;
      o.monkeyEvents = events;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseWhole(v, seed)) {
        error = "--seed needs a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.size)) {
        error = "--size needs WIDTHxHEIGHT (64..8192 each), not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--scene") {
      if (!value(v)) return std::nullopt;
      o.scene = v;
    } else if (a == "--date") {
      if (!value(v)) return std::nullopt;
      o.date = LocalDateTime::ParseDate(v);
      if (!o.date) {
        error = "--date needs a real date as YYYY-MM-DD, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--fps") {
      if (!value(v)) return std::nullopt;
      // Parses straight into o.fps; a rejected number may stay there, but o is dropped on return.
      // The lower bound also keeps the headless step of 1/fps finite.
      if (!ParseWhole(v, o.fps) || o.fps < 1 || o.fps > 1000) {
        error = "--fps needs a whole number from 1 to 1000, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--host") {
      if (!value(v)) return std::nullopt;
      if (v != "none" && v != "simulated") {
        error = "--host is none or simulated, not \"" + v + "\"";
        return std::nullopt;
      }
      o.host = v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Tests whether a seed is present, not its value, so seed 0 counts as a monkey run as well.
  if (o.monkeySeed && o.scriptFile) {
    error = "--monkey and --script cannot be combined";
    return std::nullopt;
  }
  if (o.monkeySeed && !o.headless) {
    // The window would open and play as usual, checking nothing, and still end with status 0.
    error = "--monkey runs headless only; add --headless";
    return std::nullopt;
  }
  return o;
}

std::string AppUsage() {
  return "usage: minigames [options]\n"
         "  --headless          no window and no audio device; virtual clock\n"
         "  --script FILE       run the commands in FILE (- for standard input), then exit\n"
         "  --data-dir DIR      where preferences and saves live\n"
         "  --seed N            seed of every random draw\n"
         "  --dev               development mode\n"
         "  --size WxH          screen size in pixels (default 540x960)\n"
         "  --scene NAME        start in that scene instead of the lobby\n"
         "  --date YYYY-MM-DD   the local date the game believes it is\n"
         "  --fps N             frames per virtual second headless (default 60)\n"
         "  --host none|simulated  the messaging host: none (fixed answers) or a stand-in\n"
         "  --no-save           read the saves but write nothing (also beside another running copy)\n"
         "  --monkey SEED,EVENTS  headless: EVENTS seeded random inputs over every scene and popup,\n"
         "                      checking invariants after each; status 1 at the first broken one\n"
         "  --help              this text\n";
}

}  // namespace mg
