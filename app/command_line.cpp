/*
 * Turns the argument list into an Options value in one pass from left to right. An option that
 * takes a value uses up the argument after it, and the value is checked before the next option is
 * looked at. The first problem ends the pass and comes back as the error text, together with
 * whatever options were read before it, so a caller has to look at the error first. Rules that
 * involve two options wait until the pass is over, because options may come in any order.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The whole text must be the number: for "12x" from_chars stops at the 'x', so ptr is not end and
// the result is false, though `out` already holds 12. Empty text, a leading space or '+', and a
// value too large for T fail through ec.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a number. Both sides must lie from 16 to 4096. The outputs may be changed even when this
// returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 16 &&
         height >= 16 && width <= 4096 && height <= 4096;
}

}  // namespace

// Nothing ties this text to ParseCommandLine, so a new option or a changed limit has to be edited
// in both places.
std::string UsageText() {
  return "usage: fibchat [options]\n"
         "  (no options)          open the game window\n"
         "  --headless            run without a window (no display needed)\n"
         "  --seconds S           headless: run S seconds of game time, then exit\n"
         "  --screenshot FILE     save a PNG of the last frame\n"
         "  --size WxH            headless render size in pixels (default 540x960)\n"
         "  --data-dir DIR        keep progress in DIR instead of the user's data folder\n"
         "  --lang NAME           use this device language (English, French, Japanese, ...)\n"
         "  --seed N              seed of the random source\n"
         "  --assets DIR          read the conversations from DIR instead of the shipped assets\n"
         "  --level N             start at level N (it is saved as the current level)\n"
         "  --script FILE         play timed input and screenshots from FILE (see the README)\n"
         "  --dump FILE           write the game's state as JSON to FILE at exit\n"
         "  --minigame NAME       play one minigame for practice (SortApp, CleanDisplay, ...; any case)\n"
         "  --physics-debug       outline the physics colliders (F3 toggles them)\n"
         "  --offline             the ad network fails every load, as without a connection\n"
         "  --ad-delay S          seconds the ad network takes to answer (default 0.4)\n"
         "  --ad-fill F           chance from 0 to 1 that an ad load is filled (default 1)\n"
         "  --help                show this text\n";
}

// `args` starts after the program's name. When an option is repeated, the last value wins.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves `i` on to the value, so the loop's own ++i then steps past it. The value is taken
    // whatever it looks like: after --screenshot, "--headless" becomes the file name.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a mistake later in the line still ends in an error.
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--seconds") {
      // from_chars also reads "inf" and "nan". The isfinite test is needed for NaN, which would
      // slip through both range comparisons since each is false for it.
      if (!value(v) || !ParseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0 || o.seconds > 86400) {
        return fail("--seconds needs a number of seconds from 0 to 86400");
      }
    } else if (arg == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (arg == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height)) return fail("--size needs WIDTHxHEIGHT, e.g. 540x960");
    } else if (arg == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (arg == "--lang") {
      if (!value(v)) return fail("--lang needs a language name, e.g. English");
      o.lang = engine::device::LanguageFromName(v);
      if (!o.lang) return fail("--lang: unknown language '" + v + "' (use a name such as English or French)");
    } else if (arg == "--assets") {
      if (!value(v) || v.empty()) return fail("--assets needs a folder");
      o.assets = v;
    } else if (arg == "--level") {
      int level = 0;
      if (!value(v) || !ParseNumber(v, level) || level < 1 || level > 1000) {
        return fail("--level needs a level number from 1 to 1000");
      }
      o.level = level;
    } else if (arg == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file name");
      o.script = v;
    } else if (arg == "--dump") {
      if (!value(v) || v.empty()) return fail("--dump needs a file name");
      o.dump = v;
    } else if (arg == "--minigame") {
      if (!value(v) || v.empty()) return fail("--minigame needs a minigame's name, e.g. CleanDisplay");
      o.minigame = v;
    } else if (arg == "--physics-debug") {
      o.physicsDebug = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--ad-delay") {
      double delay = 0;
      // Written as a negated range so that NaN is refused too: both comparisons are false for it,
      // and the negation turns that into an error.
      if (!value(v) || !ParseNumber(v, delay) || !(delay >= 0 && delay <= 60)) {
        return fail("--ad-delay needs seconds from 0 to 60");
      }
      o.adDelay = delay;
    } else if (arg == "--ad-fill") {
      double fill = 0;
      if (!value(v) || !ParseNumber(v, fill) || !(fill >= 0 && fill <= 1))
        return fail("--ad-fill needs a number from 0 to 1");
      o.adFill = fill;
    } else if (arg == "--seed") {
      // The seed is an unsigned 64-bit number, so from_chars refuses a minus sign.
      if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number");
    } else {
      // Arguments are compared whole, so "--seed=5" ends up here, as does a bare word.
      return fail("unknown option '" + arg + "' (try --help)");
    }
  }
  // Checked after the loop so that "--seconds 3 --headless" works in either order. "--seconds 0"
  // passes without --headless, since it equals the default.
  if (!o.headless && o.seconds > 0) return fail("--seconds works with --headless");
  return result;
}

}  // namespace app
