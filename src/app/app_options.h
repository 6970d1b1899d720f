// What the command line asks of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace farmisle {

struct AppOptions {
  bool headless = false;
  std::string script;    // --script FILE (headless)
  std::string savePath;  // --save PATH (default: the XDG data folder)
  std::string lang;      // --lang vi|en ("" = from the locale)
  std::optional<uint64_t> seed;
  bool dev = false;
  bool checkContent = false;
  bool version = false;
  bool help = false;
  std::string contentDir;  // --content DIR (default: the one beside the program)
  std::string exportFile;  // --export FILE: copy the save to FILE and exit
  std::string importFile;  // --import FILE: put the island in FILE in place of the save and exit
  int frames = 0;          // --frames N: close the window after N frames (0 = play on)
};

// Parses argv; false with a message in `error` when something is wrong.
bool parseArgs(int argc, char** argv, AppOptions& out, std::string& error);
std::string usageText();

}  // namespace farmisle
