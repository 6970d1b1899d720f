/*
 * Turns the command line into the fields of an AppOptions and supplies the help text. Arguments
 * are read from left to right, each option writing its own field, so a repeated option keeps its
 * last value. The first mistake ends the parse with a message, leaving the fields filled so far as
 * they are. Rules about combinations are checked after the loop, because options may come in any
 * order.
 */
#include "app/app_options.h"

#include <charconv>
#include <cstring>

namespace farmisle {

bool parseArgs(int argc, char** argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option as its value, whatever it looks like, and moves `i` past
    // it so that the loop doesn't read it as an option.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      dst = argv[++i];
      return true;
    };
    if (a == "--headless")
      o.headless = true;
    else if (a == "--dev")
      o.dev = true;
    else if (a == "--check-content")
      o.checkContent = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--save") {
      if (!value(o.savePath)) return false;
      // An empty one must not mean the player's own save.
      if (o.savePath.empty()) {
        error = "--save needs a path";
        return false;
      }
    } else if (a == "--content") {
      if (!value(o.contentDir)) return false;
    } else if (a == "--export") {
      if (!value(o.exportFile)) return false;
    } else if (a == "--import") {
      if (!value(o.importFile)) return false;
    } else if (a == "--lang") {
      if (!value(o.lang)) return false;
      // An empty value is refused here too; "" stands for the locale only when the option is left
      // out.
      if (o.lang != "vi" && o.lang != "en") {
        error = "--lang takes vi or en";
        return false;
      }
    } else if (a == "--seed") {
      std::string s;
      if (!value(s)) return false;
      uint64_t v = 0;
      auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
      // from_chars stops at the first character it can't use, so the end must be checked as well:
      // "12x" parses as 12 but leaves "x". Empty text, a minus sign and a number too big for 64
      // bits fail through `ec`.
      if (ec != std::errc() || p != s.data() + s.size()) {
        error = "--seed takes a whole number";
        return false;
      }
      o.seed = v;
    } else if (a == "--frames") {
      std::string s;
      if (!value(s)) return false;
      auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), o.frames);
      // 0 is refused because it is the field's default, which means no limit.
      if (ec != std::errc() || p != s.data() + s.size() || o.frames < 1) {
        error = "--frames takes a whole number above 0";
        return false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // Each condition counts as 1, so an export alone gives 1 and passes, while an export with an
  // import, or with --headless, gives 2 and fails.
  if ((!o.exportFile.empty() || !o.importFile.empty()) &&
      (!o.exportFile.empty() + !o.importFile.empty() + o.headless + o.checkContent > 1)) {
    error = "--export and --import each run on their own (without --headless or --check-content)";
    return false;
  }
  // The other three need no script, so --headless is accepted beside them without one.
  if (o.headless && o.script.empty() && !o.checkContent && !o.version && !o.help) {
    error = "--headless needs --script FILE";
    return false;
  }
  return true;
}

std::string usageText() {
  // Written by hand: an option added to parseArgs must be added here too.
  return "Usage: farmisle [options]\n"
         "  (no option)               play in a window (F11: full screen)\n"
         "  --headless --script FILE  run an automation script without a window\n"
         "  --save PATH               the save file (default $XDG_DATA_HOME/farmisle/save.db)\n"
         "  --lang vi|en              the language (default: from the locale)\n"
         "  --seed N                  seed the random source\n"
         "  --dev                     development aids\n"
         "  --frames N                close the window after N frames, then tell when the first\n"
         "                            was shown and how long frames took (to time start-up)\n"
         "  --content DIR             play the content in DIR (default: the one installed beside\n"
         "                            the program)\n"
         "  --check-content           check the game's content files and exit\n"
         "  --export FILE             copy the island in the save to FILE (also while the game\n"
         "                            plays it) and exit\n"
         "  --import FILE             check the island in FILE and put it in place of the save,\n"
         "                            keeping the one it replaces in backups/, and exit\n"
         "  --version                 print the version and the save format it writes\n"
         "  --help                    this text\n";
}

}  // namespace farmisle
