/*
 * Turns the words of the command line into one options structure, or into a message about the
 * first thing wrong. A cursor walks the words and is offered to three readers in turn; the one
 * that knows the option takes its value, if it has one, and writes the result straight into the
 * options. Once all words are read, a last check refuses options that clash and settles whether
 * the run is headless. The options are only meaningful when no error came back, since a failed
 * parse leaves them partly filled.
 */
#include "app/Options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/render/RenderQuality.hpp"

namespace wr {

namespace {
// The whole text must be a number: "12x" stops at the x and fails, and "inf" and "nan" fail the
// finite test. The empty check is needed because strtod leaves the end pointer on the terminator
// there too. The output is written even on failure, which is harmless while callers stop at an
// error.
bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && std::isfinite(out);
}
// from_chars takes no sign and no leading space, so "-5", "+5" and " 5" all fail, as does a number
// beyond 64 bits. A failure leaves the output as it was.
bool ToUInt(const std::string& s, std::uint64_t& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}
// career, career:N, career:N-M (levels 1 to 20, N <= M) or free.
std::string ParseAutoplay(const std::string& v, AutoplayOptions& out) {
  const std::string fault = "--autoplay needs career, career:N, career:N-M (levels 1 to 20) or free";
  out.requested = true;
  if (v == "free") {
    out.freeMode = true;
    return {};
  }
  // Both levels stay 0 here, which stands for the store's next level and the last level that has a
  // file.
  if (v == "career") return {};
  if (v.rfind("career:", 0) != 0) return fault;
  // Drops the 7 characters of "career:", leaving "N" or "N-M".
  const std::string range = v.substr(7);
  const std::size_t dash = range.find('-');
  std::uint64_t a = 0, b = 0;
  // Without a dash the position is npos, so the substring is the whole range. With "3-7" it is
  // "3"; with "-7" it is empty and refused.
  if (!ToUInt(range.substr(0, dash), a)) return fault;
  // A single level is a range of one: "career:4" gives first and last level 4.
  b = a;
  if (dash != std::string::npos && !ToUInt(range.substr(dash + 1), b)) return fault;
  // Together the three tests keep both ends within 1 to 20, so the casts below cannot lose
  // anything.
  if (a < 1 || b > 20 || a > b) return fault;
  out.firstLevel = static_cast<int>(a);
  out.lastLevel = static_cast<int>(b);
  return {};
}

}  // namespace

// The defaults quoted here are written out by hand and must be kept in step with the initialisers
// in the option structures, such as 1280 by 720, seed 1 and 5 seconds. The ranges must match the
// readers below.
std::string UsageText() {
  return "Usage: wildroar [options]\n"
         "\n"
         "  --headless            run without a window or sound device\n"
         "  --script FILE         run a scenario script (\"-\" reads standard input); headless unless a window\n"
         "                        mode is named\n"
         "  --seconds S           length of a headless run without a script (default 5)\n"
         "  --seed N              seed of the game's random generator (default 1)\n"
         "  --frame-dt S          frame length of headless runs in seconds (default 1/60)\n"
         "  --data-dir DIR        folder of the stored settings (default $XDG_DATA_HOME/wildroar;\n"
         "                        headless runs without it keep their settings in memory)\n"
         "  --dump-sounds DIR     write every synthesised sound to DIR as WAV files and quit\n"
         "  --game-data DIR       folder of the game's own data files; without it: $WILDROAR_DATA,\n"
         "                        then ../share/wildroar beside the program, then (for a program\n"
         "                        in its build tree) the source tree's data/\n"
         "  --play career:N|free  start straight in career level N (1 to 20) or in free mode\n"
         "  --offline             run as a device without a network: no advert loads\n"
         "  --autoplay WHAT       let the bot play: career (from the next level on), career:N,\n"
         "                        career:N-M or free; one JSON line per level, then a table;\n"
         "                        exit status 0 only when every level was completed\n"
         "  --bot-skill S         the bot's skill: expert (the default) or human; in a window a\n"
         "                        key or click hands control back to you\n"
         "\n"
         "  Without --headless or --script the game opens a window:\n"
         "  --windowed            play in a window (the default; with --script, runs the script in one)\n"
         "  --fullscreen          play full screen (F11 switches while playing)\n"
         "  --width W             width of the window in pixels (default 1280)\n"
         "  --height H            height of the window in pixels (default 720)\n"
         "  --no-vsync            do not wait for the display between frames\n"
         "  --no-shadows          draw without shadows (the low quality setting)\n"
         "  --quality Q           picture quality for this run: auto, low or high (default: the\n"
         "                        stored choice; auto is low on a software renderer)\n"
         "  --frame-times         at the end, print the median and 90th percentile of the frames\n"
         "                        drawn while no scene was loading (vsync off)\n"
         "  --showcase            start in the showcase of the world and every creature model\n"
         "  --screenshot FILE     save a PNG of frame N (see --frames) to FILE and quit; frames\n"
         "                        then advance by --frame-dt, so the picture is repeatable\n"
         "  --frames N            frames to run before --screenshot saves (default 60), or\n"
         "                        without --screenshot, before the window closes\n"
         "  F12 saves a screenshot in the data folder's screenshots/ while playing.\n"
         "\n"
         "  Controls: WASD or the arrow keys (or the left stick, or the on-screen joystick) move.\n"
         "  Look round by holding the right mouse button while moving the mouse, by dragging\n"
         "  across empty screen, or with the right stick; Escape locks the pointer so the mouse\n"
         "  alone looks round (Escape again, or pausing, gives it back). The mouse wheel, a\n"
         "  pinch or a click of the right stick zooms. The look speed is in the menu's settings.\n"
         "  Actions: Q claws, R breathes fire, Space jumps (and climbs in flight), F takes off\n"
         "  and lands, E eats or drinks where the button shows, Return confirms a lesson's OK;\n"
         "  with the pointer locked the left button claws and the right one breathes fire. A\n"
         "  pad: X, right shoulder, A, Y and left shoulder.\n"
         "\n"
         "  --verbose             echo the debug log to standard error\n"
         "  --help                show this text\n";
}

namespace {

// Walks the command line one option at a time; an option's reader takes its value from here.
struct OptionCursor {
  // Held by reference, so the list must outlive the cursor.
  const std::vector<std::string>& args;  // the words after the program's name
  std::size_t i = 0;                      // the option being read
  std::string error;                      // the first thing wrong, or empty

  // After Value has stepped on, this gives the value instead of the option. The readers therefore
  // bind the option's name first; that reference stays on the same word when the index moves.
  const std::string& option() const { return args[i]; }
  // The word after the option, stepping past it; false (with the fault) when there is none.
  bool Value(std::string& out) {
    if (i + 1 >= args.size()) {
      error = option() + " needs a value";
      return false;
    }
    // Whatever comes next is taken as the value, even a word starting with dashes: "--script
    // --headless" names a script file "--headless".
    out = args[++i];
    return true;
  }
  // Returns false whatever the fault, so a reader can write "return !c.Fail(...)" to record the
  // fault and still report the option as known.
  bool Fail(std::string fault) {
    error = std::move(fault);
    return false;
  }
};

// Each reader below returns whether it knows the option; on a bad value it sets the cursor's
// error and the parse stops there.

// What the run does and where it keeps its files.
bool ReadRunOption(OptionCursor& c, AppOptions& o, bool& explicitHeadless) {
  const std::string& a = c.option();
  std::string v;
  if (a == "--help" || a == "-h") {
    // Only sets the flag; parsing goes on, so a bad option later in the line still gives an error.
    o.help = true;
  } else if (a == "--headless") {
    // Kept apart from the game's own headless setting, which CheckCombination works out from this,
    // the script and the window mode.
    explicitHeadless = true;
  } else if (a == "--verbose") {
    o.verbose = true;
  } else if (a == "--offline") {
    o.offline = true;
  } else if (a == "--script") {
    if (c.Value(v)) o.script = v;
  } else if (a == "--seconds") {
    // A week of play is far beyond any test; a larger number is a typo that would never end.
    if (c.Value(v) && (!ToDouble(v, o.headlessSeconds) || !(o.headlessSeconds >= 0 && o.headlessSeconds <= 604800)))
      c.Fail("--seconds needs a number of seconds from 0 to 604800");
  } else if (a == "--seed") {
    // When the value is missing, the && skips the conversion, so the "needs a value" message is
    // not replaced by this one. The other options here rely on the same order.
    if (c.Value(v) && !ToUInt(v, o.game.seed)) c.Fail("--seed needs a whole number");
  } else if (a == "--frame-dt") {
    // The number lands in the options before its range is tested; an out-of-range value is
    // discarded with the rest when the parse stops.
    if (c.Value(v) && (!ToDouble(v, o.game.frameDt) || o.game.frameDt <= 0 || o.game.frameDt > 1))
      c.Fail("--frame-dt needs a frame length in seconds (0 < S <= 1)");
  } else if (a == "--game-data") {
    if (c.Value(v)) o.gameData = v;
  } else if (a == "--data-dir") {
    if (c.Value(v)) o.game.dataDir = v;
  } else if (a == "--dump-sounds") {
    if (c.Value(v)) o.dumpSounds = v;
  } else {
    return false;
  }
  return true;
}

// The window: its size and mode, what it draws, and a picture taken after a number of frames.
bool ReadWindowOption(OptionCursor& c, WindowOptions& w) {
  const std::string& a = c.option();
  std::string v;
  std::uint64_t n = 0;
  if (a == "--windowed" || a == "--fullscreen") {
    w.requested = true;
    // If both modes are given, the later one wins.
    w.fullscreen = a == "--fullscreen";
  } else if (a == "--width" || a == "--height") {
    // Returns true although the value is missing: the option is known, and false would make
    // ParseOptions overwrite the message with "unknown option".
    if (!c.Value(v)) return true;
    // The range is tested on the 64-bit number, before the cast to int could cut a huge one down
    // to something plausible.
    if (!ToUInt(v, n) || n < 64 || n > 16384) return !c.Fail(a + " needs a whole number of pixels (64 to 16384)");
    (a == "--width" ? w.width : w.height) = static_cast<int>(n);
  } else if (a == "--no-vsync") {
    w.vsync = false;
  } else if (a == "--no-shadows") {
    w.shadows = false;
  } else if (a == "--quality") {
    if (!c.Value(v)) return true;
    // The parsed result is only used as a test; the word itself is what gets stored.
    if (!ParseQualityChoice(v)) return !c.Fail("--quality needs auto, low or high");
    w.quality = v;
  } else if (a == "--frame-times") {
    w.frameTimes = true;
  } else if (a == "--showcase") {
    w.showcase = true;
  } else if (a == "--screenshot") {
    if (!c.Value(v)) return true;
    if (v.empty()) return !c.Fail("--screenshot needs a file name");
    w.screenshot = v;
  } else if (a == "--frames") {
    if (!c.Value(v)) return true;
    if (!ToUInt(v, n) || n < 1 || n > 100000000) return !c.Fail("--frames needs a whole number of frames (at least 1)");
    w.frames = static_cast<long long>(n);
  } else {
    return false;
  }
  return true;
}

// Straight into play, by hand or by the bot.
bool ReadPlayOption(OptionCursor& c, AppOptions& o) {
  const std::string& a = c.option();
  std::string v;
  if (a == "--play") {
    if (!c.Value(v)) return true;
    if (v == "free") {
      // Any mode from 0 up also tells CheckCombination that --play was given, as the default is
      // -1.
      o.game.playMode = 1;
    } else if (v.rfind("career:", 0) == 0) {
      std::uint64_t n = 0;
      // The number starts after the 7 characters of "career:", so "career:12" gives 12, while
      // "career:" leaves an empty text and is refused.
      if (!ToUInt(v.substr(7), n) || n < 1 || n > 20) return !c.Fail("--play career:N needs a level from 1 to 20");
      o.game.playMode = 0;
      o.game.playLevel = static_cast<int>(n);
    } else {
      c.Fail("--play needs career:N or free");
    }
  } else if (a == "--autoplay") {
    if (!c.Value(v)) return true;
    // ParseAutoplay returns its fault as text, empty when all is well, and that is passed on to
    // the cursor.
    if (std::string fault = ParseAutoplay(v, o.autoplay); !fault.empty()) c.Fail(fault);
  } else if (a == "--bot-skill") {
    if (!c.Value(v)) return true;
    if (v != "expert" && v != "human") return !c.Fail("--bot-skill needs expert or human");
    o.autoplay.skill = v;
  } else {
    return false;
  }
  return true;
}

// Options that are each fine but cannot go together; the fault, or empty.
std::string CheckCombination(AppOptions& o, bool explicitHeadless) {
  // --script alone runs headless, as it always has; naming a window mode runs it in a window.
  const bool headless = explicitHeadless || (o.script && !o.window.requested);
  if (o.autoplay.requested && (o.script || o.game.playMode >= 0 || o.window.showcase))
    return "--autoplay plays by itself: leave out --script, --play and --showcase";
  // A script without a window mode counts as headless, so "--script FILE --screenshot FILE" is
  // refused until --windowed or --fullscreen is added.
  if (headless && o.window.screenshot) return "--screenshot needs a window (leave out --headless, or add --windowed to --script)";
  // The setting starts as true, so this line is what gives a plain command line its window. An
  // explicit --headless wins over --windowed.
  o.game.headless = headless;
  return {};
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions p;
  AppOptions& o = p.options;
  bool explicitHeadless = false;  // --headless itself
  OptionCursor c{args, 0, {}};
  for (; c.i < args.size(); ++c.i) {
    // The readers run in order and stop at the first that knows the option. One that does not know
    // it returns false without moving the cursor, so the next sees the same word.
    const bool known = ReadRunOption(c, o, explicitHeadless) || ReadWindowOption(c, o.window) || ReadPlayOption(c, o);
    if (!known) c.error = "unknown option '" + c.option() + "' (see --help)";
    // Stops at the first fault, before a later word could replace its message.
    if (!c.error.empty()) {
      p.error = c.error;
      return p;
    }
  }
  // Done after the loop because a clash depends on the whole line, so the order of the options
  // does not matter.
  p.error = CheckCombination(o, explicitHeadless);
  return p;
}

}  // namespace wr
