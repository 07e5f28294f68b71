#include "app/Options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace wr {

namespace {
bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && std::isfinite(out);
}
bool ToUInt(const std::string& s, std::uint64_t& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}
}  // namespace

std::string UsageText() {
  return "Usage: wildroar [options]\n"
         "\n"
         "  --headless            run without a window or sound device\n"
         "  --script FILE         run a scenario script (\"-\" reads standard input); implies --headless\n"
         "  --seconds S           length of a headless run without a script (default 5)\n"
         "  --seed N              seed of the game's random generator (default 1)\n"
         "  --frame-dt S          frame length of headless runs in seconds (default 1/60)\n"
         "  --data-dir DIR        folder of the stored settings (default $XDG_DATA_HOME/wildroar;\n"
         "                        headless runs without it keep their settings in memory)\n"
         "  --dump-sounds DIR     write every synthesised sound to DIR as WAV files and quit\n"
         "  --verbose             echo the debug log to standard error\n"
         "  --help                show this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions p;
  AppOptions& o = p.options;
  bool headless = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        p.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--script") {
      if (!value(v)) return p;
      o.script = v;
      headless = true;
    } else if (a == "--seconds") {
      if (!value(v)) return p;
      if (!ToDouble(v, o.headlessSeconds) || o.headlessSeconds < 0) return {o, "--seconds needs a number of seconds"};
    } else if (a == "--seed") {
      if (!value(v)) return p;
      if (!ToUInt(v, o.game.seed)) return {o, "--seed needs a whole number"};
    } else if (a == "--frame-dt") {
      if (!value(v)) return p;
      if (!ToDouble(v, o.game.frameDt) || o.game.frameDt <= 0 || o.game.frameDt > 1)
        return {o, "--frame-dt needs a frame length in seconds (0 < S <= 1)"};
    } else if (a == "--data-dir") {
      if (!value(v)) return p;
      o.game.dataDir = v;
    } else if (a == "--dump-sounds") {
      if (!value(v)) return p;
      o.dumpSounds = v;
    } else {
      p.error = "unknown option '" + a + "' (see --help)";
      return p;
    }
  }
  o.game.headless = headless;
  return p;
}

}  // namespace wr
